// Whole runs in the page, by mouse and by keys, steps back, Auto and Pause:
// after every event the page shows exactly what the core says it shows.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { enabledButtons, expected, fileUrl, launch, openLesson, PagePath, shown } from './chromium.mjs';

const Rows = ['  2  3  4  5  6', '  3  4  5  6  7', '  4  5  6  7  8'];
const RunLength = 124;

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

const open = (query = '?lang=ru') => openLesson(browser, fileUrl(PagePath, query));
const steps = (page) => page.evaluate(() => window.arrayLesson.picture().steps);
const screen = (page) => page.$eval('#mOut', (memo) => memo.value);
const narration = (page) => page.$eval('#narration', (live) => live.textContent);

async function assertShowsTheCore(page, when) {
    assert.deepEqual(await shown(page), await expected(page), when);
}

test('a whole run by mouse clicks', async () => {
    const page = await open();
    await page.click('#bbStart');
    let clicks = 1;
    await assertShowsTheCore(page, 'after Start');
    while (!(await page.$eval('#bbNext', (b) => b.disabled))) {
        await page.click('#bbNext');
        ++clicks;
        await assertShowsTheCore(page, `after click ${clicks}`);
        assert.notEqual(await narration(page), '', `the step of click ${clicks} is spoken`);
    }
    assert.equal(clicks, RunLength);
    assert.equal(await screen(page), [...Rows, 'Ответ = 6', 'Программа закончена...'].join('\n'));
    assert.deepEqual(await enabledButtons(page), ['bbStart', 'bbAuto']);
    assert.equal(await page.$$eval('.row.current', (rows) => rows.length), 0);
    await page.close();
});

test('a whole run by keys: Tab to Start, Return, then PageDown and Space', async () => {
    const page = await open();
    // The keyboard's order: the tab row, which has the focus when the lesson
    // opens, the screen, then the enabled buttons.
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.textContent);
    const order = [await focused()];
    for (let n = 0; n < 2; ++n) {
        await page.keyboard.press('Tab');
        order.push(await focused());
    }
    assert.deepEqual(order, ['tab-0', 'mOut', 'bbStart']);
    await page.keyboard.press('Enter');
    assert.equal(await steps(page), 1);
    // Start is disabled now; the focus moves on to Next, so Space presses it.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'bbNext');
    await page.keyboard.press('Space');
    assert.equal(await steps(page), 2);
    let presses = 2;
    while (!(await page.$eval('#bbNext', (b) => b.disabled))) {
        await page.keyboard.press('PageDown');
        ++presses;
    }
    assert.equal(presses, RunLength);
    await assertShowsTheCore(page, 'after the run');
    assert.equal(await screen(page), [...Rows, 'Ответ = 6', 'Программа закончена...'].join('\n'));
    // A presenter's remote has only PageDown and PageUp: after the end PageUp
    // brings back the last step, the answer on the screen; PageDown starts a
    // new run by hand. The focus went to Start, never to Auto.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'bbStart');
    await page.keyboard.press('PageUp');
    assert.equal(await steps(page), RunLength - 1);
    assert.equal(await screen(page), [...Rows, 'Ответ = 6'].join('\n'));
    await page.keyboard.press('PageDown');
    assert.equal(await steps(page), 0);
    await page.keyboard.press('PageDown');
    assert.equal(await steps(page), 1);
    assert.deepEqual(await enabledButtons(page), ['bbNext', 'bbStop', 'bbPauseAuto']);
    // Home and End: the run's first and last step.
    await page.keyboard.press('End');
    assert.equal(await steps(page), RunLength - 1);
    await page.keyboard.press('Home');
    assert.equal(await steps(page), 1);
    await assertShowsTheCore(page, 'after Home');
    await page.close();
});

test('a step back shows again what was shown before the step, and is said so', async () => {
    const page = await open('?lang=ru&step=40');
    const before40 = await shown(page);
    await page.keyboard.press('PageDown');
    assert.equal(await steps(page), 41);
    await page.keyboard.press('PageUp');
    assert.equal(await steps(page), 40);
    assert.deepEqual(await shown(page), before40);
    await assertShowsTheCore(page, 'after the step back');
    assert.match(await narration(page), /^Шаг назад\. Строка \d+/);
    // Back to the run's first step, and no further.
    for (let n = 40; n > 1; --n) await page.keyboard.press('PageUp');
    assert.equal(await steps(page), 1);
    await page.keyboard.press('PageUp');
    assert.equal(await steps(page), 1);
    await assertShowsTheCore(page, 'at the first step');
    // On the copy page the keys are the text box's own.
    await page.click('#tab-1');
    await page.keyboard.press('PageDown');
    assert.equal(await steps(page), 1);
    await page.close();
});

test('Auto steps on each tick, also with the copy page shown; Pause and Stop as on the desktop', async () => {
    const page = await open();
    await page.click('#bbAuto');
    assert.deepEqual(await enabledButtons(page), ['bbStop', 'bbPauseAuto']);
    assert.equal(await page.evaluate(() => window.arrayLesson.timerOn()), true);
    const first = await steps(page);
    await page.evaluate(() => {
        for (let n = 0; n < 5; ++n) window.arrayLesson.tick();
    });
    assert.equal(await steps(page), first + 5);
    // PageUp does nothing in an automatic run.
    await page.keyboard.press('PageUp');
    assert.equal(await steps(page), first + 5);
    await page.click('#tab-1');
    await page.evaluate(() => {
        for (let n = 0; n < 3; ++n) window.arrayLesson.tick();
    });
    await page.click('#tab-0');
    assert.equal(await steps(page), first + 8);
    await assertShowsTheCore(page, 'back on the first page');

    await page.click('#bbPauseAuto');
    assert.equal(await page.evaluate(() => window.arrayLesson.timerOn()), false);
    assert.deepEqual(await enabledButtons(page), ['bbNext', 'bbStop', 'bbPauseAuto']);
    await page.evaluate(() => window.arrayLesson.tick());
    assert.equal(await steps(page), first + 8, 'a paused run takes no tick');

    await page.click('#bbStop');
    assert.deepEqual(await enabledButtons(page), ['bbStart', 'bbAuto']);
    assert.equal(await page.evaluate(() => window.arrayLesson.timerOn()), false);
    assert.match(await screen(page), /Программа закончена\.\.\.$/);
    await assertShowsTheCore(page, 'after Stop');
    await page.close();
});

test('the step timer runs the lesson by itself, a step per interval', async () => {
    // No time is measured: the test only waits until the timer has taken
    // two steps, however long the machine needs.
    const page = await open('?lang=ru&auto=1');
    const first = await steps(page);
    await page.waitForFunction((from) => window.arrayLesson.picture().steps >= from + 2, { timeout: 0 }, first);
    await assertShowsTheCore(page, 'after two ticks of the timer');
    await page.close();
});
