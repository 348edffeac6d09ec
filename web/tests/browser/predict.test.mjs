// The predict mode in the page: a student answers every step of a run by the
// mouse alone and by the keyboard alone, and the score at the end counts
// every question; wrong answers get the core's verdicts; off, a row and the
// digits are nothing of the lesson's. The strip below the window is shown
// only in the mode, reads at every size and in forced colours, and tells a
// screen reader what changed; the frame over a row shows in every look.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { colours as coloursIn, fileUrl, launch, lessonAsPlayed as learnTheLesson, openLesson, PagePath } from './chromium.mjs';

let browser;
let decoder; // a blank page that reads PNGs
before(async () => {
    browser = await launch();
    decoder = await browser.newPage();
});
after(async () => {
    await browser.close();
});

const open = (query, viewport = { width: 1280, height: 900 }) => openLesson(browser, fileUrl(PagePath, query), viewport);
const LineQuestion = 'Какая строка выполнится следующей?';

// The lesson as it plays (chromium.mjs), learned once.
let played;
async function lessonAsPlayed() {
    if (!played) played = await learnTheLesson(browser);
    assert.equal(played.length, 125);
    return played;
}

// What the page shows of the mode, and what its core says, side by side.
function strip(page) {
    return page.evaluate(() => {
        const shown = window.arrayLesson.shown();
        const core = window.arrayLesson.picture().predict;
        return {
            shown: { on: shown.predict, question: shown.question, asksValue: shown.asksValue, verdict: shown.verdict,
                score: shown.score, frame: shown.frame },
            core,
            focus: shown.focusId,
            news: document.getElementById('predict-news').textContent.replace(/\u200b$/, ''),
        };
    });
}

async function assertShowsTheCore(page, when) {
    const { shown, core } = await strip(page);
    assert.deepEqual(shown, core, when);
}

const steps = (page) => page.evaluate(() => window.arrayLesson.picture().steps);

// A digit of the keypad with Num Lock on, through the browser's input (the
// browser's own keypad has Num Lock off, and its 9 is PageUp).
async function keypad(page, digit) {
    const session = page.cdpSession || (page.cdpSession = await page.createCDPSession());
    const key = { key: digit, code: 'Numpad' + digit, windowsVirtualKeyCode: 96 + Number(digit), location: 3 };
    await session.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key, text: digit });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
}

// The middle of a row's code, in the page.
async function clickRow(page, n) {
    const rows = await page.$$('#CodePanel .row');
    await rows[n - 1].click();
}

test('a whole run answered by the mouse alone: rows clicked, values on the keypad; every answer counts', async () => {
    const lesson = await lessonAsPlayed();
    const page = await open('?lang=ru&predict=1');
    await page.evaluate(() => window.arrayLesson.holdTimer());
    await page.click('#bbStart');
    let questions = 0;
    for (let step = 2; step <= 124; ++step) {
        const ahead = lesson[step];
        const when = `before step ${step}`;
        if (ahead.line === 0) {
            // The run's closing step runs no line: nothing is asked, Next takes it.
            assert.equal((await strip(page)).core.question, '', when);
            await page.click('#bbNext');
            continue;
        }
        assert.equal((await strip(page)).shown.question, LineQuestion, when);
        await clickRow(page, ahead.line);
        ++questions;
        if (ahead.value !== null) {
            const asked = await strip(page);
            assert.equal(asked.shown.asksValue, true, when);
            assert.equal(asked.focus, 'PredictAnswer', `${when}: the field has the keyboard`);
            for (const typed of ahead.value) await page.click(typed === '-' ? '#PredictMinus' : '#PredictKey' + typed);
            await page.click('#PredictEnter');
            ++questions;
        }
        assert.equal(await steps(page), step, when);
        await assertShowsTheCore(page, `after step ${step}`);
    }
    const end = await strip(page);
    assert.equal(end.shown.score, `Верно: ${questions} из ${questions}`);
    assert.ok(questions > 124, `${questions} questions`);
    assert.deepEqual(await page.evaluate(() => window.arrayLesson.picture().run), 'Idle');
    assert.deepEqual(page.messages, []);
    await page.close();
});

test('a whole run answered by the keyboard alone: F2, digits (the keypad\'s too) or the arrows, and Return',
    async () => {
        const lesson = await lessonAsPlayed();
        const page = await open('?lang=ru');
        await page.evaluate(() => window.arrayLesson.holdTimer());
        await page.keyboard.press('F2');
        await page.keyboard.press('PageDown'); // no run going: Start
        assert.equal(await steps(page), 1);
        const focused = () => page.evaluate(() => document.activeElement.id);
        const home = await focused();
        let questions = 0;
        for (let step = 2; step <= 124; ++step) {
            const ahead = lesson[step];
            const when = `before step ${step}`;
            if (ahead.line === 0) {
                await page.keyboard.press('PageDown');
                continue;
            }
            // Three ways to choose the row, in turn: its number on the main
            // keys, on the keypad, or the frame moved from the current line.
            const way = step % 3;
            if (way < 2) {
                for (const digit of String(ahead.line)) {
                    if (way) await keypad(page, digit);
                    else await page.keyboard.press('Digit' + digit);
                }
            } else {
                const from = lesson[step - 1].line;
                const moves = ahead.line === from ? ['ArrowDown', 'ArrowUp']
                    : Array(Math.abs(ahead.line - from)).fill(ahead.line > from ? 'ArrowDown' : 'ArrowUp');
                for (const key of moves) await page.keyboard.press(key);
            }
            assert.equal((await strip(page)).shown.frame, ahead.line, `${when}: the frame`);
            await page.keyboard.press('Enter');
            ++questions;
            if (ahead.value !== null) {
                assert.equal(await focused(), 'PredictAnswer', `${when}: the field has the keyboard`);
                for (const typed of ahead.value) {
                    if (way === 1 && typed !== '-') await keypad(page, typed);
                    else await page.keyboard.type(typed);
                }
                await page.keyboard.press('Enter');
                ++questions;
                assert.equal(await focused(), home, `${when}: the keyboard back where it was`);
            }
            assert.equal(await steps(page), step, when);
            await assertShowsTheCore(page, `after step ${step}`);
        }
        assert.equal((await strip(page)).shown.score, `Верно: ${questions} из ${questions}`);
        assert.deepEqual(page.messages, []);
        await page.close();
    });

test('wrong answers get the core\'s verdicts; Escape leaves a value unanswered; a text that is no value stays',
    async () => {
        const lesson = await lessonAsPlayed();
        const find = (from, wanted) => lesson.findIndex((step, n) => n > from && wanted(step));
        // A step from 10 on that writes, and one that does not.
        const writes = find(10, (step) => step.value !== null && step.line !== 0);
        const silent = find(10, (step) => step.value === null && step.line !== 0);
        const wrongLine = (n) => (lesson[n].line % 22) + 1;
        const cases = [
            // [what, lang, the step answered, what the student does, the verdict, the score, the steps taken]
            ['a wrong row clicked', 'ru', writes, async (page) => clickRow(page, wrongLine(writes)),
                `Неверно: строка ${lesson[writes].line}`, 'Верно: 0 из 1', writes],
            ['a wrong row typed, in English', 'en', silent, async (page) => {
                await page.keyboard.type(String(wrongLine(silent)));
                await page.keyboard.press('Enter');
            }, `Wrong: line ${lesson[silent].line}`, 'Correct: 0 of 1', silent],
            ['the right row, a wrong value', 'ru', writes, async (page) => {
                await clickRow(page, lesson[writes].line);
                await page.keyboard.type(String(Number(lesson[writes].value) + 1));
                await page.keyboard.press('Enter');
            }, `Верно. Неверно: ${lesson[writes].value}`, 'Верно: 1 из 2', writes],
            ['the right row, Escape in the field', 'ru', writes, async (page) => {
                await clickRow(page, lesson[writes].line);
                await page.keyboard.press('Escape');
            }, 'Верно', 'Верно: 1 из 1', writes],
            ['the right row, Esc on the keypad', 'en', writes, async (page) => {
                await clickRow(page, lesson[writes].line);
                await page.click('#PredictEscape');
            }, 'Right', 'Correct: 1 of 1', writes],
            ['the right row, a text that is no value and Return: nothing; mended, answered', 'ru', writes,
                async (page) => {
                    await clickRow(page, lesson[writes].line);
                    await page.keyboard.type('x' + lesson[writes].value);
                    await page.keyboard.press('Enter');
                    const refused = await page.evaluate(() => {
                        const field = document.getElementById('PredictAnswer');
                        return [field.value, field.getAttribute('aria-invalid'), window.arrayLesson.picture().steps];
                    });
                    assert.deepEqual(refused, ['x' + lesson[writes].value, 'true', writes - 1]);
                    for (const key of ['ArrowLeft', 'ArrowLeft', 'Delete']) await page.keyboard.press(key);
                    assert.equal(await page.$eval('#PredictAnswer', (field) => field.getAttribute('aria-invalid')), null);
                    await page.keyboard.press('Enter');
                }, 'Верно. Верно', 'Верно: 2 из 2', writes],
        ];
        for (const [what, lang, step, act, verdict, score, taken] of cases) {
            const page = await open(`?lang=${lang}&predict=1&step=${step - 1}`);
            await act(page);
            const now = await strip(page);
            assert.deepEqual([now.shown.verdict, now.shown.score, await steps(page)], [verdict, score, taken], what);
            assert.deepEqual(now.shown, now.core, what);
            assert.deepEqual(page.messages, [], what);
            await page.close();
        }
    });

test('off, nothing of it: a click on a row, the digits and the arrows are not the lesson\'s, no strip shows', async () => {
    const page = await open('?lang=ru&step=5');
    const before = await page.evaluate(() => window.arrayLesson.state());
    const looks = () => page.evaluate(() => {
        const rect = (id) => {
            const r = document.getElementById(id).getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];
        };
        return { window: rect('Form1'), bar: rect('Bar'), strip: rect('Predict'), address: window.arrayLesson.address() };
    });
    const shownBefore = await looks();
    assert.deepEqual(shownBefore.strip, [0, 0, 0, 0], 'no strip');
    await clickRow(page, 9);
    const keys = await page.evaluate(() => ['7', 'Numpad9', 'ArrowDown', 'ArrowUp']
        .map((key) => window.arrayLesson.key(key).ours));
    assert.deepEqual(keys, [false, false, false, false]);
    assert.equal(await page.evaluate(() => window.arrayLesson.state()), before, 'nothing changed');
    // On and off again: the page as it was.
    await page.keyboard.press('F2');
    assert.notDeepEqual((await looks()).strip, [0, 0, 0, 0], 'the strip, in the mode');
    await page.keyboard.press('F2');
    assert.deepEqual(await looks(), shownBefore);
    assert.deepEqual(page.messages, []);
    await page.close();
});

test('?predict=1 opens the lesson in the mode, the address follows it; with ?bar=0 the strip stands alone', async () => {
    const page = await open('?lang=ru&predict=1&bar=0', { width: 1280, height: 900 });
    const facts = () => page.evaluate(() => {
        const visible = (node) => node.getClientRects().length > 0;
        const window1 = document.getElementById('Form1').getBoundingClientRect();
        const strip = document.getElementById('Predict').getBoundingClientRect();
        return {
            on: window.arrayLesson.picture().predict.on,
            strip: visible(document.getElementById('Predict')),
            controls: visible(document.getElementById('BarFirst')),
            // Just under the window: the gap, and the bar's edge and padding.
            under: visible(document.getElementById('Predict')) ? strip.top >= window1.bottom && strip.top < window1.bottom + 16
                : null,
            address: window.arrayLesson.address(),
        };
    });
    assert.deepEqual(await facts(), { on: true, strip: true, controls: false, under: true, address: '?lang=ru&bar=0&predict=1' });
    // Printed, the handout of the step as ever: its counter, and no strip.
    await page.emulateMediaType('print');
    assert.deepEqual(await page.evaluate(() => ['BarCounter', 'Predict']
        .map((id) => document.getElementById(id).getClientRects().length > 0)), [true, false]);
    await page.emulateMediaType(null);
    await page.click('#bbStart');
    await page.keyboard.press('F2');
    assert.deepEqual(await facts(), { on: false, strip: false, controls: false, under: null, address: '?lang=ru&bar=0&step=1' });
    assert.deepEqual(page.messages, []);
    await page.close();
});

const colours = (png, regions, near) => coloursIn(decoder, png, regions, near);

// A rectangle in CSS pixels, in the screenshot's device pixels.
const inDevicePixels = (rect, ratio) => rect.map((v) => v * ratio);

async function emulate(page, scheme) {
    if (!scheme) return;
    const session = await page.createCDPSession();
    const features = [{ name: 'prefers-color-scheme', value: scheme.replace('forced ', '') }];
    if (scheme.startsWith('forced')) features.push({ name: 'forced-colors', value: 'active' });
    await session.send('Emulation.setEmulatedMedia', { features });
}

function rects(page, ids) {
    return page.evaluate((names) => Object.fromEntries(names.map((name) => {
        const node = name.startsWith('row ')
            ? document.querySelectorAll('#CodePanel .row')[Number(name.slice(4)) - 1]
            : document.getElementById(name);
        const r = node.getBoundingClientRect();
        return [name, [r.left, r.top, r.width, r.height]];
    })), ids);
}

test('the frame over the row the keyboard chose shows in every look, and is left out of print', async () => {
    const cases = [
        // [what, query, viewport, colours]
        ['as designed', '', { width: 1280, height: 900 }, null],
        ['forced colours, light', '', { width: 1280, height: 900 }, 'forced light'],
        ['forced colours, dark', '', { width: 1280, height: 900 }, 'forced dark'],
        ['the column of a phone', '', { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
            null],
        ['filled (?scale=fit)', '&scale=fit', { width: 700, height: 600 }, null],
    ];
    for (const [what, query, viewport, scheme] of cases) {
        const page = await open('?lang=ru&predict=1&step=3' + query, viewport);
        await emulate(page, scheme);
        const ring = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--focus'));
        const colour = ring.trim().match(/[0-9a-f]{2}/gi).map((hex) => parseInt(hex, 16));
        // From the current line two rows down: the frame on its row, the row
        // between them as it was (the current line's yellow, or white).
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        const { frame } = (await strip(page)).core;
        assert.equal((await strip(page)).shown.frame, frame, what);
        const where = await rects(page, ['row ' + frame, 'row ' + (frame - 1)]);
        const bands = ([left, top, width, height]) => [[left, top, width, 4], [left, top + height - 4, width, 4],
            [left, top, 4, height], [left + width - 4, top, 4, height]];
        const png = await page.screenshot();
        const ratio = viewport.deviceScaleFactor || 1;
        const regions = (rect) => bands(rect).map((band) => ({ rect: inDevicePixels(band, ratio), asked: { ring: colour } }));
        const framed = await colours(png, regions(where['row ' + frame]), 10);
        // The row beside it, but for the edge it shares with the frame, where
        // rows of fractional heights share a pixel.
        const [left, top, width, height] = where['row ' + (frame - 1)];
        const plain = await colours(png, regions([left, top + 1, width, height - 2]), 10);
        framed.forEach((side, n) => assert.ok(side.close.ring >= 8, `${what}: side ${n} of the frame: ${JSON.stringify(side)}`));
        plain.forEach((side, n) => assert.equal(side.close.ring, 0, `${what}: side ${n} of the row beside it`));
        if (!scheme) {
            await page.emulateMediaType('print');
            const printed = await page.evaluate((n) => ({
                frame: getComputedStyle(document.querySelectorAll('#CodePanel .row')[n - 1]).boxShadow,
                strip: document.getElementById('Predict').getClientRects().length,
            }), frame);
            assert.deepEqual(printed, { frame: 'none', strip: 0 }, `${what}, printed`);
        }
        assert.deepEqual(page.messages, [], what);
        await page.close();
    }
});

test('the strip reads at every size and in every look: large enough, clear of its background, whole', async () => {
    const lesson = await lessonAsPlayed();
    const writes = lesson.findIndex((step, n) => n > 3 && step.value !== null && step.line !== 0);
    const cases = [
        // [what, query, viewport, colours]
        ['beside the window', '', { width: 1280, height: 900 }, null],
        ['under the window alone (?bar=0)', '&bar=0', { width: 972, height: 672 }, null],
        ['the column of a phone', '', { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
            null],
        ['200 % zoom on a laptop', '', { width: 640, height: 360, deviceScaleFactor: 2 }, null],
        ['a small frame filled (?scale=fit)', '&scale=fit', { width: 600, height: 500 }, null],
        ['forced colours, light', '', { width: 1280, height: 900 }, 'forced light'],
        ['forced colours, dark', '', { width: 1280, height: 900 }, 'forced dark'],
        ['a dark desktop', '', { width: 1280, height: 900 }, 'dark'],
    ];
    for (const [what, query, viewport, scheme] of cases) {
        const page = await open(`?lang=ru&predict=1&step=${writes - 2}` + query, viewport);
        await emulate(page, scheme);
        // A wrong row (a verdict), then the right one (the value's question).
        await page.evaluate((wrong, right) => {
            window.arrayLesson.do('AnswerLine', wrong);
            window.arrayLesson.do('AnswerLine', right);
        }, (lesson[writes - 1].line % 22) + 1, lesson[writes].line);
        const now = await strip(page);
        assert.equal(now.shown.asksValue, true, what);
        assert.ok(now.shown.verdict && now.shown.score, what);
        const facts = await page.evaluate(() => {
            const html = document.documentElement;
            document.getElementById('Predict').scrollIntoView({ block: 'nearest' });
            return ['PredictQuestion', 'PredictAnswer', 'PredictVerdict', 'PredictScore'].map((id) => {
                const node = document.getElementById(id);
                const r = node.getBoundingClientRect();
                return {
                    id,
                    pixels: parseFloat(getComputedStyle(node).fontSize) * devicePixelRatio,
                    inside: r.left >= 0 && r.right <= html.clientWidth + 0.5 && r.width > 0,
                    rect: [r.left, r.top, r.width, r.height],
                };
            });
        });
        const png = await page.screenshot();
        const looks = await colours(png,
            facts.map((fact) => ({ rect: inDevicePixels(fact.rect, viewport.deviceScaleFactor || 1), asked: {} })));
        facts.forEach((fact, n) => {
            assert.ok(fact.pixels >= 16, `${what}: ${fact.id} in ${fact.pixels} device pixels`);
            assert.ok(fact.inside, `${what}: ${fact.id} within the page: ${fact.rect}`);
            if (fact.id !== 'PredictAnswer')
                assert.ok(looks[n].clear >= 40, `${what}: ${fact.id} clear of its background: ${JSON.stringify(looks[n])}`);
        });
        assert.equal(await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth),
            true, `${what}: nothing sideways`);
        assert.deepEqual(page.messages, [], what);
        await page.close();
    }
});

test('a screen reader hears the mode\'s question, verdict and score as they change, and the field by its question',
    async () => {
        const lesson = await lessonAsPlayed();
        for (const [lang, words] of [['ru', { line: LineQuestion, right: 'Верно', score: 'Верно: %1 из %2',
            wrong: 'Неверно: строка %1', value: 'Что будет записано в %1?' }],
        ['en', { line: 'Which line runs next?', right: 'Right', score: 'Correct: %1 of %2', wrong: 'Wrong: line %1',
            value: 'What will %1 hold?' }]]) {
            const score = (right, asked) => words.score.replace('%1', right).replace('%2', asked);
            const page = await open(`?lang=${lang}&predict=1`);
            const news = async () => (await strip(page)).news;
            assert.equal(await news(), score(0, 0), `${lang}: the mode on`);
            await page.click('#bbStart');
            assert.equal(await news(), words.line, `${lang}: the first question`);
            // Step 2 writes i: the right row, then its value.
            await clickRow(page, lesson[2].line);
            assert.equal(await news(), `${score(1, 1)}. ${words.value.replace('%1', 'i')}`, `${lang}: the right row`);
            const field = await page.evaluate(() => {
                const named = document.getElementById(document.activeElement.getAttribute('aria-labelledby'));
                return [document.activeElement.id, named && named.textContent, /focus: (\w+)/.exec(window.arrayLesson.state())[1]];
            });
            assert.deepEqual(field, ['PredictAnswer', words.value.replace('%1', 'i'), 'Answer'], lang);
            const nodes = [];
            const walk = (node) => {
                nodes.push(`${node.role}: ${node.name}${node.focused ? ' (focused)' : ''}`);
                (node.children || []).forEach(walk);
            };
            walk(await page.accessibility.snapshot({ interestingOnly: false }));
            assert.ok(nodes.includes(`textbox: ${words.value.replace('%1', 'i')} (focused)`), `${lang}: ${nodes.join('; ')}`);
            await page.keyboard.type(lesson[2].value);
            await page.keyboard.press('Enter');
            assert.equal(await news(), `${words.right}. ${words.right}. ${score(2, 2)}. ${words.line}`, `${lang}: the value`);
            // A wrong row: its verdict and the score; the question is the same.
            await clickRow(page, (lesson[3].line % 22) + 1);
            assert.equal(await news(), `${words.wrong.replace('%1', lesson[3].line)}. ${score(2, 3)}`, `${lang}: a wrong row`);
            assert.deepEqual(await page.$eval('#predict-news', (live) => [live.getAttribute('role'),
                live.getAttribute('aria-live')]), ['status', 'polite']);
            assert.deepEqual(page.messages, [], lang);
            await page.close();
        }
    });
