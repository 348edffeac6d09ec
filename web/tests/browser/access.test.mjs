// The page for every student: a narrow screen and a large zoom (a column that
// reads), a touch screen (the bar, by taps), a screen reader's names for the
// bar, and every command of the core within a finger's reach. Looked at as
// chromium draws it: viewports and touch by emulation.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { fileUrl, launch, openLesson, PagePath } from './chromium.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

const open = (query, options) => openLesson(browser, fileUrl(PagePath, query), options);

// A touch screen's page: the viewport emulated with touch, as a phone's or a tablet's.
const openTouch = (query, width, height) => open(query, { width, height, hasTouch: true, isMobile: true });

// Where a control is, brought into view first, in CSS pixels.
function centreOf(page, id) {
    return page.evaluate((name) => {
        const control = document.getElementById(name);
        control.scrollIntoView({ block: 'center', inline: 'center' });
        const r = control.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width, height: r.height };
    }, id);
}

// What a column shows, read from the page.
function columnFacts(page) {
    return page.evaluate(() => {
        const html = document.documentElement;
        const top = (id) => document.getElementById(id).getBoundingClientRect().top;
        const rows = [...document.querySelectorAll('#CodePanel .row')];
        const code = document.getElementById('ScrollBox1');
        return {
            column: html.classList.contains('column'),
            sideways: html.scrollWidth > html.clientWidth,
            // Every part within the page's width.
            widest: Math.max(...[...document.querySelectorAll('.page-0 *, .tabs, #Bar')]
                .filter((node) => node.getClientRects().length > 0)
                .map((node) => node.getBoundingClientRect().right)) <= html.clientWidth + 0.5,
            rowHeights: rows.map((row) => row.getBoundingClientRect().height),
            // The listing's longest line is seen whole, with no scrolling of its own.
            listingWhole: code.scrollWidth <= code.clientWidth,
            order: ['tab-0', 'Panel7', 'ScrollBox1', 'za11', 'mOut', 'bbStart', 'Bar'].map(top),
            fontPixels: parseFloat(getComputedStyle(rows[0]).fontSize) * devicePixelRatio,
            rowPixels: rows[0].getBoundingClientRect().height * devicePixelRatio,
        };
    });
}

test('a narrow screen or a large zoom gets a column that reads: rows of 16 pixels or more, nothing sideways', async () => {
    const cases = [
        // [what, query, width, height, device pixels per CSS pixel, a touch screen,
        //  the predict mode's line answered by its number, so that a value is asked]
        ['a phone, portrait', '?lang=ru&step=123', 390, 844, 3, true],
        ['the narrowest phone', '?lang=ru&step=123', 320, 568, 2, true],
        ['the narrowest phone, in English', '?lang=en&step=40', 320, 568, 2, true],
        // The predict mode's strip asking a value, its keypad and all, under the column.
        ['the narrowest phone, predicting', '?lang=ru&predict=1&step=5', 320, 568, 2, true, 'answered'],
        ['200 % zoom on a 1280 x 720 laptop', '?lang=ru&step=40', 640, 360, 2, false],
        ['a tablet, portrait', '?lang=en&step=40', 768, 1024, 2, true],
    ];
    for (const [what, query, width, height, scale, touch, answered] of cases) {
        const page = await open(query, { width, height, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
        if (answered) {
            const asks = await page.evaluate(() => {
                window.arrayLesson.key('9');
                window.arrayLesson.key('Return');
                return window.arrayLesson.picture().predict.asksValue;
            });
            assert.equal(asks, true, `${what}: the value asked`);
        }
        const facts = await columnFacts(page);
        assert.equal(facts.column, true, what);
        assert.equal(facts.sideways, false, `${what}: no sideways scrolling`);
        assert.equal(facts.widest, true, `${what}: every part within the width`);
        assert.equal(facts.listingWhole, true, `${what}: the listing's lines whole`);
        assert.ok(Math.min(...facts.rowHeights) >= 16, `${what}: rows ${Math.min(...facts.rowHeights)} px`);
        // Tabs, task, listing, memory, screen, buttons, bar: top to bottom.
        assert.deepEqual(facts.order, [...facts.order].sort((a, b) => a - b), `${what}: ${facts.order}`);
        // The help too, within the width.
        const help = await page.evaluate(() => {
            window.arrayLesson.do('Help');
            const html = document.documentElement;
            return html.scrollWidth <= html.clientWidth &&
                document.getElementById('Help').getBoundingClientRect().right <= html.clientWidth;
        });
        assert.equal(help, true, `${what}: the help within the width`);
        assert.deepEqual(page.messages, [], what);
        await page.close();
    }
});

test('zoom works: 200 % shows the listing twice as large as 100 % on the same screen', async () => {
    // 1280 x 720 device pixels, at 100 % and at 200 %.
    const at = async (width, height, scale) => {
        const page = await open('?lang=ru&step=9', { width, height, deviceScaleFactor: scale });
        const facts = await columnFacts(page);
        await page.close();
        return facts;
    };
    const normal = await at(1280, 720, 1);
    const zoomed = await at(640, 360, 2);
    assert.equal(normal.column, false);
    assert.equal(normal.rowPixels, 24);
    assert.ok(zoomed.rowPixels >= 2 * normal.rowPixels, `${zoomed.rowPixels} device pixels at 200 %`);
    assert.ok(zoomed.fontPixels >= 2 * 16, `${zoomed.fontPixels} device pixels of font at 200 %`);
});

test('the column is driven as the window: clicks, keys and the other page', async () => {
    const page = await open('?lang=ru', { width: 390, height: 844 });
    for (const id of ['bbStart', 'bbNext', 'bbNext']) {
        const { x, y } = await centreOf(page, id);
        await page.mouse.click(x, y);
    }
    assert.equal(await page.evaluate(() => window.arrayLesson.picture().steps), 3);
    await page.keyboard.press('PageDown');
    assert.equal(await page.evaluate(() => window.arrayLesson.picture().steps), 4);
    const tab = await centreOf(page, 'tab-1');
    await page.mouse.click(tab.x, tab.y);
    const copy = await page.evaluate(() => {
        const memo = document.getElementById('Memo1').getBoundingClientRect();
        return { shown: memo.width > 0, within: memo.right <= document.documentElement.clientWidth };
    });
    assert.deepEqual(copy, { shown: true, within: true });
    assert.equal((await columnFacts(page)).sideways, false);
    await page.close();
});

test('touch: the bar on any touch screen; each of its controls, tapped, gives its command', async () => {
    for (const [width, height] of [[390, 844], [972, 672]]) {
        const page = await openTouch('?lang=ru', width, height);
        const tap = async (id) => {
            const { x, y, width: w, height: h } = await centreOf(page, id);
            // The window's own buttons are the design's where it is shown 1:1.
            if (!id.startsWith('bb') || width < 972)
                assert.ok(w >= 44 && h >= 44, `${id}: ${w} x ${h}, too small for a finger`);
            await page.touchscreen.tap(x, y);
        };
        const state = () => page.evaluate(() => {
            const picture = window.arrayLesson.picture();
            return { steps: picture.steps, run: picture.run, help: document.getElementById('Help').open,
                pace: picture.interval, counter: document.getElementById('BarCounter').textContent };
        });
        assert.equal(await page.evaluate(() => document.getElementById('Bar').hidden), false, `${width}x${height}`);
        await page.evaluate(() => window.arrayLesson.holdTimer());
        const cases = [
            ['BarForward', { steps: 1, run: 'ByHand', counter: 'Шаг 1 из 124' }],
            ['BarLast', { steps: 123, counter: 'Шаг 123 из 124' }],
            ['BarBack', { steps: 122 }],
            ['BarFirst', { steps: 1 }],
            ['BarFaster', { pace: 750 }],
            ['BarSlower', { pace: 1000 }],
            ['BarSlower', { pace: 1500 }],
            ['bbPauseAuto', { run: 'Automatic' }],
            ['BarHelp', { help: true }],
            ['HelpClose', { help: false }],
            ['bbStop', { steps: 0, run: 'Idle', counter: 'Шаг 0 из 124' }],
        ];
        for (const [id, wanted] of cases) {
            await tap(id);
            const now = await state();
            assert.deepEqual(Object.fromEntries(Object.keys(wanted).map((key) => [key, now[key]])), wanted,
                `${width}x${height}: ${id}`);
        }
        // The slider goes to any step.
        await page.evaluate(() => {
            const slider = document.getElementById('BarStep');
            slider.value = '77';
            slider.dispatchEvent(new Event('input', { bubbles: true }));
        });
        assert.equal((await state()).steps, 77);
        assert.deepEqual(page.messages, []);
        await page.close();
    }
});

test('a press on the bar beside its controls, or on a disabled one, leaves the focus where it was', async () => {
    const page = await open('?lang=ru&bar=1&step=1');
    for (const id of ['BarCounter', 'BarBack', 'BarPace']) {
        await page.focus('#bbNext');
        const { x, y } = await centreOf(page, id);
        await page.mouse.click(x, y);
        assert.deepEqual(await page.evaluate(() => [document.activeElement.id, /focus: (\w+)/.exec(window.arrayLesson.state())[1]]),
            ['bbNext', 'Next'], id);
    }
    assert.equal(await page.$eval('#BarBack', (button) => button.disabled), true);
    await page.close();
});

test('the bar\'s buttons are enabled exactly as the core says its commands can be given', async () => {
    const page = await open('?lang=ru&bar=1');
    const states = [
        ['no run', () => {}],
        ['the first step', () => window.arrayLesson.do('Start')],
        ['the last step by hand', () => window.arrayLesson.do('Last')],
        ['Auto', () => window.arrayLesson.do('Pause')],
        ['the fastest pace', () => ['Faster', 'Faster', 'Faster', 'Faster'].forEach((c) => window.arrayLesson.do(c))],
        ['the slowest pace', () => Array(8).fill('Slower').forEach((c) => window.arrayLesson.do(c))],
        ['ended', () => window.arrayLesson.do('Stop')],
    ];
    const seen = new Set();
    for (const [when, act] of states) {
        const mismatch = await page.evaluate((step) => {
            (0, eval)(`(${step})`)();
            const available = window.arrayLesson.picture().available;
            return [...document.querySelectorAll('#Bar button[data-command]')]
                .filter((button) => button.disabled === available.includes(button.dataset.command))
                .map((button) => `${button.dataset.command} ${button.disabled ? 'disabled' : 'enabled'}`);
        }, act.toString());
        assert.deepEqual(mismatch, [], when);
        for (const name of await page.$$eval('#Bar button:disabled', (all) => all.map((b) => b.dataset.command)))
            seen.add(name);
    }
    // Some were disabled on the way: the test saw both states.
    assert.ok(seen.has('Back') && seen.has('Faster') && seen.has('Slower'), [...seen].join());
    await page.close();
});

test('every command of the core has a control: the window\'s buttons and tabs, the bar, the help\'s close, ' +
    'the listing\'s rows and the predict mode\'s strip', async () => {
    const page = await open('?lang=ru&bar=1');
    const { commands, controls } = await page.evaluate(() => ({
        commands: window.arrayLesson.bar().commands,
        controls: [...new Set([...document.querySelectorAll('[data-command]')].map((node) => node.dataset.command))],
    }));
    // Given by a control that gives another: the other page by its tab,
    // leaving full screen by the full screen button.
    const alike = { NextPage: 'ShowPage', PreviousPage: 'ShowPage', LeaveFullScreen: 'FullScreen' };
    const without = commands.filter((command) => !controls.includes(alike[command] || command));
    // The predict mode's own keys, which its mouse has rows for (F2 and ?predict=1 turn it on).
    assert.deepEqual(without, ['Predict', 'AnswerFramed', 'FrameUp', 'FrameDown', 'FrameDigit']);
    await page.close();
});

test('a screen reader names the bar and each of its controls, in either language', async () => {
    const cases = [
        ['ru', ['group: Управление уроком', 'button: Первый шаг', 'button: Шаг назад', 'button: Шаг вперёд',
            'button: Последний шаг', 'slider: Перейти к шагу', 'button: Медленнее', 'button: Быстрее',
            'button: Справка', 'button: Во весь экран', 'link: Ссылка на этот шаг']],
        ['en', ['group: Lesson controls', 'button: First step', 'button: Step back', 'button: Step forward',
            'button: Last step', 'slider: Go to step', 'button: Slower', 'button: Faster', 'button: Help',
            'button: Full screen', 'link: Link to this step']],
    ];
    for (const [lang, names] of cases) {
        const page = await open(`?lang=${lang}&bar=1&step=40`);
        const nodes = [];
        const walk = (node) => {
            nodes.push(`${node.role}: ${node.name}`);
            (node.children || []).forEach(walk);
        };
        walk(await page.accessibility.snapshot({ interestingOnly: false }));
        for (const name of names) assert.ok(nodes.includes(name), `${lang}: ${name}`);
        // The slider's value in words, as the counter says it.
        assert.equal(await page.$eval('#BarStep', (slider) => slider.getAttribute('aria-valuetext')),
            lang === 'ru' ? 'Шаг 40 из 124' : 'Step 40 of 124');
        await page.close();
    }
});

test('the link to this step: copied by a click, said so, and it opens the lesson at that step', async () => {
    const page = await open('?lang=ru&bar=1&step=40');
    await page.click('#BarLink');
    await page.waitForFunction(() => document.querySelector('.bar-status').textContent !== '', { polling: 50 });
    const link = await page.$eval('#BarLink', (a) => a.href);
    assert.equal(await page.$eval('.bar-status', (status) => status.textContent), 'Ссылка скопирована');
    assert.equal(new URL(link).search, '?lang=ru&bar=1&step=40');
    // The page did not go anywhere; the link opens the lesson there.
    assert.equal(await page.evaluate(() => window.arrayLesson.picture().steps), 40);
    const other = await open(new URL(link).search);
    assert.equal(await other.evaluate(() => window.arrayLesson.picture().steps), 40);
    await other.close();
    assert.deepEqual(page.messages, []);
    await page.close();
});
