// The page as a file: it opens anywhere with no network, carries everything
// itself, shows the window at the design's pixels, in the user's language,
// and takes its links' parameters.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { enabledButtons, fileUrl, launch, openLesson, PagePath } from './chromium.mjs';

const Title = 'Обработка двумерных массивов. Кол-во чисел больше 5.';
const Rows = ['  2  3  4  5  6', '  3  4  5  6  7', '  4  5  6  7  8'];

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

async function open(query = '', options) {
    return openLesson(browser, fileUrl(PagePath, query), options);
}

// Where a control lies on the screen, in CSS pixels.
function rectOf(page, id) {
    return page.evaluate((name) => {
        const r = document.getElementById(name).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 100) / 100);
    }, id);
}

test('the file is within its budget and names nothing outside itself', () => {
    const html = fs.readFileSync(PagePath, 'utf8');
    assert.ok(fs.statSync(PagePath).size <= 400 * 1024, `${fs.statSync(PagePath).size} bytes`);
    assert.doesNotMatch(html, /<(script|link|img|iframe)[^>]*\s(src|href)=/i);
    assert.doesNotMatch(html, /url\((?!data:)/);
});

test('from file:// with no network it loads nothing, says nothing, and is titled as the window', async () => {
    const page = await browser.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.setOfflineMode(true);
    const messages = [];
    page.on('console', (message) => messages.push(message.text()));
    page.on('pageerror', (error) => messages.push(error.message));
    await page.goto(fileUrl(PagePath, '?lang=ru'));
    await page.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(requests.filter((url) => !url.startsWith('data:')), [fileUrl(PagePath, '?lang=ru')]);
    assert.deepEqual(messages, []);
    assert.equal(await page.title(), Title);
    await page.close();
});

test('its policy forbids every connection and every script it does not carry', async () => {
    const page = await open('?lang=ru');
    const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
    for (const directive of ["default-src 'none'", "connect-src 'none'", "base-uri 'none'", "form-action 'none'"])
        assert.ok(policy.includes(directive), directive);
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|https?:|\*/);
    const blocked = await page.evaluate(async () => {
        window.violations = [];
        document.addEventListener('securitypolicyviolation', (event) => window.violations.push(event.effectiveDirective));
        const fetched = await fetch('https://example.org/').then(() => 'fetched', () => 'refused');
        const script = document.createElement('script');
        script.textContent = 'window.injected = true;';
        document.body.appendChild(script);
        const image = new Image();
        image.src = 'https://example.org/pixel.png';
        return { fetched, injected: window.injected === true };
    });
    assert.equal(blocked.fetched, 'refused');
    assert.equal(blocked.injected, false);
    // The browser tells of each refusal by an event of its own, once it has
    // refused: all three, however busy it is.
    const violations = () => page.evaluate(() => [...window.violations].sort());
    await page.waitForFunction(() => window.violations.length >= 3, { polling: 50, timeout: 20000 })
        .catch(async () => assert.fail(`only these violations were reported: ${await violations()}`));
    assert.deepEqual(await violations(), ['connect-src', 'img-src', 'script-src-elem']);
    await page.close();
});

test('the window at the design pixels, with both pages, 22 rows and 18 values', async () => {
    const page = await open('?lang=ru');
    // The page lies at (4, 24) in the 972 x 672 client area; the rest is the
    // design's rectangles, parent by parent.
    const cases = [
        ['Form1', [0, 0, 972, 672]],
        ['Демонстрация', [4, 24, 964, 644]],
        ['ScrollBox1', [4, 51, 441, 575]],
        ['Panel2', [445, 51, 523, 575]],
        ['Panel6', [4, 626, 964, 42]],
        ['z_i', [801, 129, 60, 57]],
        ['za11', [473, 129, 60, 57]],
        ['za23', [585, 183, 60, 57]],
        ['za35', [699, 237, 60, 57]],
        ['z_k', [801, 237, 60, 57]],
        ['mOut', [446, 397, 521, 228]],
        ['bbStart', [4, 627, 81, 40]],
        ['bbStop', [160, 627, 75, 40]],
        ['bbPauseAuto', [334, 627, 81, 40]],
        ['Label2', [542, 94, 124, 29]],
    ];
    for (const [id, rect] of cases) assert.deepEqual(await rectOf(page, id), rect, id);
    const counts = await page.evaluate(() => ({
        rows: document.querySelectorAll('#CodePanel .row').length,
        numbers: document.querySelectorAll('#NPanel .row').length,
        values: document.querySelectorAll('.value').length,
        tabs: [...document.querySelectorAll('[role="tab"]')].map((tab) => tab.textContent),
        rowTops: [...document.querySelectorAll('#CodePanel .row')].map((row) => row.getBoundingClientRect().top),
    }));
    assert.equal(counts.rows, 22);
    assert.equal(counts.numbers, 22);
    assert.equal(counts.values, 18);
    assert.deepEqual(counts.tabs, ['Демонстрация', 'Скопировать текст программы']);
    // Rows 24 pixels high, the first just inside the scroll box's border and the panel's bevel.
    assert.deepEqual(counts.rowTops, Array.from({ length: 22 }, (_, n) => 54 + 24 * n));
    await page.close();
});

test('before the first run every value is "?!", the screen empty, only Start and Auto enabled', async () => {
    const page = await open('?lang=ru');
    const state = await page.evaluate(() => ({
        values: [...document.querySelectorAll('.value')].map((value) => value.firstChild.textContent),
        fills: [...new Set([...document.querySelectorAll('.value')].map((v) => getComputedStyle(v).backgroundColor))],
        screen: document.getElementById('mOut').value,
        current: document.querySelectorAll('.row.current').length,
    }));
    assert.deepEqual(state.values, Array(18).fill('?!'));
    assert.deepEqual(state.fills, ['rgb(255, 255, 220)']);
    assert.equal(state.screen, '');
    assert.equal(state.current, 0);
    assert.deepEqual(await enabledButtons(page), ['bbStart', 'bbAuto']);
    await page.close();
});

test('accessibility: real buttons and tabs, labelled values, a live region', async () => {
    const page = await open('?lang=ru&step=9');
    const tree = await page.evaluate(() => ({
        buttons: [...document.querySelectorAll('#Panel6 button')].map((b) => b.textContent),
        tabs: document.querySelectorAll('[role="tablist"] button[role="tab"][aria-controls]').length,
        labels: [...document.querySelectorAll('.value')].map((v) => v.getAttribute('aria-label')),
        live: document.querySelector('[aria-live="polite"]').id,
    }));
    assert.deepEqual(tree.buttons, ['Start', 'Next', 'Stop', 'Auto', 'Pause']);
    assert.equal(tree.tabs, 2);
    assert.ok(tree.labels.includes('A[1, 2]') && tree.labels.includes('i') && tree.labels.includes('k'));
    const nodes = [];
    const walk = (node) => {
        nodes.push(`${node.role}: ${node.name}`);
        (node.children || []).forEach(walk);
    };
    walk(await page.accessibility.snapshot({ interestingOnly: false }));
    for (const node of ['tab: Демонстрация', 'button: Next', 'group: A[1, 1]', 'group: i', 'status: '])
        assert.ok(nodes.includes(node), node);
    // Each value tells what it holds and how it was last touched.
    assert.equal(await page.$eval('#z_i .unseen', (says) => says.textContent), '1, прочитано');
    assert.equal(await page.$eval('#za11 .unseen', (says) => says.textContent), '2');
    assert.equal(await page.$eval('#za21 .unseen', (says) => says.textContent), 'не задано');
    await page.close();
});

test('English from ?lang=en, from the translation file the desktop uses', async () => {
    const page = await open('?lang=en');
    assert.equal(await page.title(), 'Processing two-dimensional arrays. Count of numbers greater than 5.');
    const texts = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        tabs: [...document.querySelectorAll('[role="tab"]')].map((tab) => tab.textContent),
        line21: document.querySelectorAll('#CodePanel .row')[20].firstChild.textContent,
        heading: document.getElementById('Label3').textContent,
    }));
    assert.deepEqual(texts, {
        lang: 'en',
        tabs: ['Demonstration', 'Copy the program text'],
        line21: "  writeln('Answer = ', k);",
        heading: 'Memory:',
    });
    await page.evaluate(() => {
        window.arrayLesson.press('Start');
        while (!document.getElementById('bbNext').disabled) window.arrayLesson.press('Next');
    });
    assert.equal(await page.$eval('#mOut', (m) => m.value), [...Rows, 'Answer = 6', 'Program finished...'].join('\n'));
    await page.close();
});

test('the language follows the browser where the lesson has it, else Russian', async () => {
    for (const [languages, wanted] of [[['en-GB', 'en'], 'Demonstration'], [['fr-FR', 'de'], 'Демонстрация']]) {
        const page = await browser.newPage();
        await page.evaluateOnNewDocument((list) => {
            Object.defineProperty(navigator, 'languages', { get: () => list });
        }, languages);
        await page.goto(fileUrl(PagePath));
        await page.waitForSelector('body[data-ready="true"]');
        assert.equal(await page.$eval('[role="tab"]', (tab) => tab.textContent), wanted, languages.join());
        await page.close();
    }
});

test('links: ?step=N opens a run by hand at step N, 1 to 124, clamped; ?auto=1 starts Auto', async () => {
    const cases = [
        ['?step=1', 1],
        ['?step=40', 40],
        ['?step=0', 1],
        ['?step=-7', 1],
        ['?step=123', 123],
    ];
    for (const [query, steps] of cases) {
        const page = await open('?lang=ru&' + query.slice(1));
        assert.equal((await page.evaluate(() => window.arrayLesson.picture())).steps, steps, query);
        assert.deepEqual(await enabledButtons(page), ['bbNext', 'bbStop', 'bbPauseAuto'], query);
        assert.deepEqual(page.messages, [], query);
        await page.close();
    }
    const page = await open('?lang=ru&step=123');
    assert.equal(await page.$eval('#mOut', (m) => m.value), [...Rows, 'Ответ = 6'].join('\n'));
    await page.close();
    // Step 124 is the run's last: it ends the run, as it always does; beyond it, clamped there.
    for (const query of ['?step=124', '?step=500']) {
        const ended = await open('?lang=ru&' + query.slice(1));
        assert.deepEqual(await enabledButtons(ended), ['bbStart', 'bbAuto'], query);
        assert.equal(await ended.$eval('#mOut', (m) => m.value), [...Rows, 'Ответ = 6', 'Программа закончена...'].join('\n'), query);
        assert.deepEqual(ended.messages, [], query);
        await ended.close();
    }

    const auto = await open('?lang=ru&auto=1');
    assert.deepEqual(await enabledButtons(auto), ['bbStop', 'bbPauseAuto']);
    assert.equal(await auto.evaluate(() => window.arrayLesson.timerOn()), true);
    await auto.close();
});

test('links: ?auto=1&step=N plays Auto on from step N, in either order; a step that ends the run leaves none', async () => {
    const cases = [
        // [query, run, steps, timer]
        ['?auto=1&step=50', 'Automatic', 50, true],
        ['?step=50&auto=1', 'Automatic', 50, true],
        ['?auto=1&step=0', 'Automatic', 1, true],
        ['?auto=1', 'Automatic', 1, true],
        ['?auto=1&step=124', 'Idle', 0, false],
    ];
    // Auto's timer never runs out by itself here, however slow the machine:
    // the browser's timers of a quarter of a second or more are never started.
    const openHeld = async (query) => {
        const page = await browser.newPage();
        page.messages = [];
        page.on('console', (message) => page.messages.push(`${message.type()}: ${message.text()}`));
        page.on('pageerror', (error) => page.messages.push(`pageerror: ${error.message}`));
        await page.evaluateOnNewDocument(() => {
            const start = window.setTimeout;
            window.setTimeout = (f, ms, ...rest) => (ms >= 250 ? -1 : start(f, ms, ...rest));
        });
        await page.setViewport({ width: 972, height: 672 });
        await page.goto(fileUrl(PagePath, query));
        await page.waitForSelector('body[data-ready="true"]');
        return page;
    };
    for (const [query, run, steps, timer] of cases) {
        const page = await openHeld('?lang=ru&' + query.slice(1));
        const picture = await page.evaluate(() => window.arrayLesson.picture());
        assert.deepEqual([picture.run, picture.steps, await page.evaluate(() => window.arrayLesson.timerOn())],
            [run, steps, timer], query);
        assert.deepEqual(page.messages, [], query);
        await page.close();
    }
    // Auto goes on from there: its next tick is step 51.
    const page = await openHeld('?lang=ru&auto=1&step=50');
    assert.equal(await page.evaluate(() => window.arrayLesson.tick().steps), 51);
    await page.close();
});

test('the address follows the step: ?step=N by hand, ?auto=1&step=N in Auto, neither with no run, in place', async () => {
    const page = await open('?lang=ru&step=40');
    await page.evaluate(() => window.arrayLesson.holdTimer());
    const entries = await page.evaluate(() => history.length);
    // The browser's address a moment after the lesson asks for it.
    const address = async (wanted, when) => {
        await page.waitForFunction((search) => location.search === search, { polling: 50 }, wanted)
            .catch(() => assert.fail(`${when}: the address is ${page.url()}, not ${wanted}`));
    };
    const cases = [
        ['PageDown', () => page.keyboard.press('PageDown'), '?lang=ru&step=41'],
        ['End', () => page.keyboard.press('End'), '?lang=ru&step=123'],
        ['Home', () => page.keyboard.press('Home'), '?lang=ru&step=1'],
        ['Pause (Auto on)', () => page.click('#bbPauseAuto'), '?lang=ru&auto=1&step=1'],
        ['a tick', () => page.evaluate(() => window.arrayLesson.tick()), '?lang=ru&auto=1&step=2'],
        ['Stop', () => page.click('#bbStop'), '?lang=ru'],
        ['PageUp (the stopped run\'s last step again)', () => page.keyboard.press('PageUp'), '?lang=ru&step=2'],
    ];
    for (const [when, act, wanted] of cases) {
        await act();
        await address(wanted, when);
        // The bar's link says the same at once.
        assert.equal(await page.$eval('#BarLink', (link) => new URL(link.href).search), wanted, when);
    }
    assert.equal(await page.evaluate(() => history.length), entries, 'no history entry added');
    // Many steps in a moment (more than a browser lets a page change its
    // address in one): the address ends on the last.
    await page.evaluate(() => {
        for (let n = 300; n > 0; --n) window.arrayLesson.do('GoTo', n % 120);
    });
    await address('?lang=ru&step=1', 'after 300 steps');
    // A reload opens the lesson where the address says.
    await page.keyboard.press('End');
    await address('?lang=ru&step=123', 'End');
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    assert.deepEqual(await page.evaluate(() => [window.arrayLesson.picture().run, window.arrayLesson.picture().steps]),
        ['ByHand', 123]);
    assert.deepEqual(page.messages, []);
    await page.close();
});

test('a malformed or unknown parameter is ignored with one warning, never a broken page', async () => {
    const page = await open('?lang=ru&step=12abc&colour=red&auto=2');
    assert.equal(page.messages.length, 1);
    assert.match(page.messages[0], /^warn: .*ignored step=12abc, colour=red, auto=2/);
    assert.equal((await page.evaluate(() => window.arrayLesson.picture())).steps, 0);
    assert.deepEqual(await enabledButtons(page), ['bbStart', 'bbAuto']);
    await page.close();
});

test('any screen as wide as the design: 1:1, the bar under it where there is room; ?scale=fit fills it', async () => {
    const cases = [
        // [query, width, height, the window, the bar (null: not shown)]
        ['', 972, 672, [0, 0, 972, 672], null],
        ['', 1280, 720, [154, 1, 972, 672], [154, 679, 972, 40]],
        ['', 1600, 1000, [314, 141, 972, 672], [314, 819, 972, 40]],
        ['&bar=0', 1600, 1000, [314, 164, 972, 672], null],
        ['&bar=1', 972, 672, [0, 0, 972, 672], [0, 678, 972, 40]],
        ['&scale=fit', 1944, 1344, [0, 0, 1944, 1344], null],
        ['&scale=fit', 1944, 2000, [0, 305, 1944, 1344], [486, 1655, 972, 40]],
        ['&scale=fit', 486, 336, [0, 0, 486, 336], null],
    ];
    for (const [query, width, height, rect, bar] of cases) {
        const when = `${query} ${width}x${height}`;
        const page = await open('?lang=ru' + query, { width, height });
        assert.deepEqual(await rectOf(page, 'Form1'), rect, when);
        assert.deepEqual(bar && await rectOf(page, 'Bar'), bar, when);
        assert.equal(await page.evaluate(() => document.documentElement.classList.contains('column')), false, when);
        await page.close();
    }
});

test('the copy page: the program text, to select and copy', async () => {
    const page = await open('?lang=ru');
    await page.click('[role="tab"]:nth-child(2)');
    const memo = await page.evaluate(() => {
        const copy = document.getElementById('Memo1');
        return {
            visible: copy.getBoundingClientRect().width > 0 && !copy.closest('[hidden]'),
            demoHidden: document.getElementById('Демонстрация').hidden,
            lines: copy.value.split('\n'),
            readOnly: copy.readOnly,
        };
    });
    assert.equal(memo.visible, true);
    assert.equal(memo.demoHidden, true);
    assert.equal(memo.readOnly, true);
    assert.equal(memo.lines.length, 22);
    assert.equal(memo.lines[1], 'var ');
    assert.equal(memo.lines[18], '      if A[i, j] > 5 then  ');
    assert.equal(memo.lines[20], "  writeln('Ответ = ', k);");
    await page.evaluate(() => {
        window.copied = null;
        document.addEventListener('copy', () => {
            const copy = document.getElementById('Memo1');
            window.copied = copy.value.slice(copy.selectionStart, copy.selectionEnd);
        });
    });
    await page.click('#Memo1');
    await page.keyboard.down('Control');
    await page.keyboard.press('KeyA');
    await page.keyboard.press('KeyC');
    await page.keyboard.up('Control');
    assert.equal(await page.evaluate(() => window.copied), memo.lines.join('\n'));
    // Read-only: typing changes nothing.
    await page.keyboard.type('x');
    assert.equal(await page.$eval('#Memo1', (m) => m.value), memo.lines.join('\n'));
    await page.close();
});

test('inside the iframes of docs/page.md the window is whole, 1:1 or evenly scaled; it takes clicks, and keys once it has the focus',
    async () => {
        // The frames as docs/page.md gives them to a course's author.
        const readme = fs.readFileSync(new URL('../../../docs/page.md', import.meta.url), 'utf8');
        const [fixed, responsive] = readme.match(/<iframe src=[\s\S]*?<\/iframe>/g) || [];
        assert.ok(fixed && responsive, 'docs/page.md gives two frames');
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-frame-'));
        fs.copyFileSync(PagePath, path.join(folder, 'array-lesson.html'));
        fs.writeFileSync(path.join(folder, 'course.html'),
            '<!DOCTYPE html><title>Course</title><body style="margin:0"><h1>Arrays</h1>' +
            `<div style="width:486px">${responsive}</div>${fixed}` +
            '<iframe src="array-lesson.html?lang=ru" width="486" height="336" style="border:0"' +
            ' allow="fullscreen \'none\'"></iframe>');
        const page = await browser.newPage();
        await page.setViewport({ width: 1200, height: 900 });
        await page.setOfflineMode(true);
        await page.goto(fileUrl(path.join(folder, 'course.html')));
        const frames = page.frames().filter((f) => f.url().includes('array-lesson.html'));
        assert.equal(frames.length, 3);
        for (const one of frames) await one.waitForSelector('body[data-ready="true"]');
        const inFrame = (one) => one.evaluate(() => {
            const r = document.getElementById('Form1').getBoundingClientRect();
            return { rect: [r.left, r.top, r.width, r.height], bar: !document.getElementById('Bar').hidden,
                sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth };
        });
        assert.deepEqual(await inFrame(frames[0]), { rect: [0, 0, 486, 336], bar: false, sideways: false }, 'responsive');
        assert.deepEqual(await inFrame(frames[1]), { rect: [0, 0, 972, 672], bar: false, sideways: false }, '972 x 672');
        // Clicked, the frame has the focus, and the keys go to the lesson.
        await frames[0].click('#bbStart');
        await page.keyboard.press('PageDown');
        assert.equal((await frames[0].evaluate(() => window.arrayLesson.picture())).steps, 2);
        fs.rmSync(folder, { recursive: true, force: true });

        // A frame that the course page does not let go full screen refuses F11; the core hears it.
        const frame = frames[2];
        await frame.click('#bbStart');
        assert.equal((await frame.evaluate(() => window.arrayLesson.picture())).steps, 1);
        await page.keyboard.press('F11');
        assert.deepEqual(await frame.evaluate(async () => {
            await window.arrayLesson.settled();
            return [window.arrayLesson.fullScreenRefused(), /full screen: (\w+)/.exec(window.arrayLesson.state())[1]];
        }), [true, 'off']);
        await page.close();
    });

test('F1: the help, a modal dialog with the core\'s keys and colours; Escape or a click beside it closes it', async () => {
    const page = await open('?lang=ru&step=9');
    await page.focus('#bbNext');
    await page.keyboard.press('F1');
    const help = await page.evaluate(() => {
        const dialog = document.getElementById('Help');
        return {
            open: dialog.open,
            modal: dialog.matches(':modal'),
            title: document.getElementById(dialog.getAttribute('aria-labelledby')).textContent,
            focus: document.activeElement.id,
            keys: [...dialog.querySelectorAll('.help-keys tr')].map((row) => [...row.cells].map((cell) => cell.textContent)),
            samples: [...dialog.querySelectorAll('.sample')].map((sample) => getComputedStyle(sample).backgroundColor),
        };
    });
    assert.deepEqual([help.open, help.modal, help.title, help.focus], [true, true, 'Как пользоваться', 'Help']);
    // Every key of the lesson a page has, a line for each meaning, whole.
    // Ctrl+Tab is not among them (a browser keeps it for its own tabs), nor
    // Alt+F4: a page cannot close the browser.
    assert.deepEqual(help.keys, [
        ['Tab, Shift+Tab', 'фокус вперёд или назад'],
        ['Enter, пробел', 'нажать кнопку'],
        ['PageDown', 'следующий шаг; без прогона — начать прогон'],
        ['PageUp', 'шаг назад; после конца — снова последний шаг'],
        ['Home', 'первый шаг прогона'],
        ['End', 'последний шаг прогона, с ответом'],
        ['+, =, −', 'Auto быстрее или медленнее'],
        ['Ctrl+PageDown, Ctrl+PageUp', 'другая страница'],
        ['влево, вправо', 'на вкладках: другая страница'],
        ['F1', 'эта справка'],
        ['F11', 'во весь экран и обратно'],
        ['Esc', 'закрыть справку, иначе выйти из полного экрана'],
    ]);
    // The current line's yellow, the loops' white, the read mark's orange, and
    // the sign of a value not yet assigned on the normal mark.
    assert.deepEqual([help.samples[0], help.samples[1], help.samples[8], help.samples[9]],
        ['rgb(255, 255, 0)', 'rgb(255, 255, 255)', 'rgb(255, 194, 128)', 'rgb(255, 255, 220)']);
    // In the help the lesson's keys are the help's: PageDown takes no step.
    await page.keyboard.press('PageDown');
    assert.equal(await page.evaluate(() => window.arrayLesson.picture().steps), 9);
    await page.keyboard.press('Escape');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Help').open, document.activeElement.id]),
        [false, 'bbNext']);
    await page.keyboard.press('F1');
    await page.mouse.click(5, 5);
    assert.deepEqual(await page.evaluate(() => [document.getElementById('Help').open, document.activeElement.id]),
        [false, 'bbNext']);
    assert.deepEqual(page.messages, []);
    await page.close();
});

test('the help keeps the keyboard inside it and closes by its own control, named in the page\'s language', async () => {
    for (const [lang, close] of [['ru', 'Закрыть'], ['en', 'Close']]) {
        const page = await open(`?lang=${lang}&bar=1&step=9`);
        // Opened from the bar, the focus goes back there.
        await page.click('#BarHelp');
        const inside = [];
        for (let n = 0; n < 4; ++n) {
            await page.keyboard.press('Tab');
            inside.push(await page.evaluate(() => document.getElementById('Help').contains(document.activeElement)));
        }
        await page.keyboard.down('Shift');
        await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        inside.push(await page.evaluate(() => document.getElementById('Help').contains(document.activeElement)));
        assert.deepEqual(inside, [true, true, true, true, true], lang);
        const button = await page.$eval('#HelpClose', (b) => [b.textContent, b === document.activeElement]);
        assert.deepEqual(button, [close, true], lang);
        assert.match(await page.evaluate(() => window.arrayLesson.state()), /focus: Help/);
        await page.keyboard.press('Enter');
        assert.deepEqual(await page.evaluate(() => [document.getElementById('Help').open, document.activeElement.id]),
            [false, 'BarHelp'], lang);
        // A click on it closes it too.
        await page.keyboard.press('F1');
        await page.click('#HelpClose');
        assert.equal(await page.evaluate(() => document.getElementById('Help').open), false, lang);
        assert.match(await page.evaluate(() => window.arrayLesson.state()), /help: hidden/);
        assert.deepEqual(page.messages, [], lang);
        await page.close();
    }
});

test('F11: the browser\'s full screen, filled by the window; Escape, F11 or the browser itself leaves it', async () => {
    const page = await open('?lang=ru', { width: 1600, height: 1000 });
    const state = () => page.evaluate(async () => {
        await window.arrayLesson.settled();
        // The browser tells of the change, and the window is laid out anew, in its next frames.
        await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
        const r = document.getElementById('Form1').getBoundingClientRect();
        return {
            full: document.fullscreenElement && document.fullscreenElement.id,
            core: /full screen: (\w+)/.exec(window.arrayLesson.state())[1],
            size: [Math.round(r.width), Math.round(r.height)],
        };
    });
    await page.keyboard.press('F11');
    assert.deepEqual(await state(), { full: 'stage', core: 'on', size: [1446, 1000] }, 'F11');
    await page.keyboard.press('Escape');
    assert.deepEqual(await state(), { full: null, core: 'off', size: [972, 672] }, 'Escape');
    await page.keyboard.press('F11');
    await page.keyboard.press('F11');
    assert.deepEqual(await state(), { full: null, core: 'off', size: [972, 672] }, 'F11 twice');
    // The browser leaves full screen by itself (its own Escape): the core hears it.
    // Once the browser has gone full screen: before that, it has nothing to leave.
    await page.keyboard.press('F11');
    assert.equal((await state()).full, 'stage', 'F11 again');
    await page.evaluate(() => document.exitFullscreen());
    await page.waitForFunction(() => /full screen: off/.test(window.arrayLesson.state()), { polling: 'mutation' });
    assert.deepEqual(await state(), { full: null, core: 'off', size: [972, 672] }, 'left by the browser');
    assert.deepEqual(page.messages, []);
    await page.close();
});

test('the colours are the core\'s, decoded once: no system colour is left to the style sheet', async () => {
    const page = await open('?lang=ru&step=2');
    const looks = await page.evaluate(() => {
        const style = (id) => getComputedStyle(document.getElementById(id));
        const current = document.querySelector('#CodePanel .row.current');
        document.getElementById('bbNext').focus();
        return {
            current: getComputedStyle(current).backgroundColor,
            plain: getComputedStyle(document.querySelector('#CodePanel .row:not(.current)')).backgroundColor,
            gutter: style('NPanel').color,
            memory: style('Panel2').backgroundColor,
            normal: style('za35').backgroundColor,
            copy: style('Memo1').backgroundColor,
            ring: [style('bbNext').outlineColor, style('bbNext').outlineWidth],
            sheets: [...document.querySelectorAll('style')].map((sheet) => sheet.textContent).join(''),
        };
    });
    assert.deepEqual({ ...looks, sheets: undefined }, {
        current: 'rgb(255, 255, 0)',
        plain: 'rgb(255, 255, 255)',
        gutter: 'rgb(233, 233, 233)',
        memory: 'rgb(239, 239, 239)',
        normal: 'rgb(255, 255, 220)',
        copy: 'rgb(255, 255, 255)',
        ring: ['rgb(11, 87, 208)', '2px'],
        sheets: undefined,
    });
    assert.doesNotMatch(looks.sheets, /--system-|#ffff00/i);
    await page.close();
});
