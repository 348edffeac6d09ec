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
        const violations = [];
        document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
        const fetched = await fetch('https://example.org/').then(() => 'fetched', () => 'refused');
        const script = document.createElement('script');
        script.textContent = 'window.injected = true;';
        document.body.appendChild(script);
        const image = new Image();
        image.src = 'https://example.org/pixel.png';
        await new Promise((resolve) => setTimeout(resolve, 50));
        return { fetched, injected: window.injected === true, violations };
    });
    assert.equal(blocked.fetched, 'refused');
    assert.equal(blocked.injected, false);
    assert.deepEqual(blocked.violations.sort(), ['connect-src', 'img-src', 'script-src-elem']);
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
        assert.equal((await page.evaluate(() => window.arrayLesson.state())).steps, steps, query);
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

test('a malformed or unknown parameter is ignored with one warning, never a broken page', async () => {
    const page = await open('?lang=ru&step=12abc&colour=red&auto=2');
    assert.equal(page.messages.length, 1);
    assert.match(page.messages[0], /^warn: .*ignored step=12abc, colour=red, auto=2/);
    assert.equal((await page.evaluate(() => window.arrayLesson.state())).steps, 0);
    assert.deepEqual(await enabledButtons(page), ['bbStart', 'bbAuto']);
    await page.close();
});

test('any screen: 1:1 when it fits, evenly smaller when not, ?scale=fit fills it', async () => {
    const cases = [
        ['', 1600, 1000, [314, 164, 972, 672]],
        ['', 486, 336, [0, 0, 486, 336]],
        ['', 486, 1000, [0, 332, 486, 336]],
        ['&scale=fit', 1944, 1344, [0, 0, 1944, 1344]],
        ['&scale=fit', 1944, 2000, [0, 328, 1944, 1344]],
    ];
    for (const [query, width, height, rect] of cases) {
        const page = await open('?lang=ru' + query, { width, height });
        assert.deepEqual(await rectOf(page, 'Form1'), rect, `${query} ${width}x${height}`);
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

test('inside an iframe it starts, scales evenly to the frame, and takes clicks', async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-frame-'));
    fs.copyFileSync(PagePath, path.join(folder, 'array-lesson.html'));
    fs.writeFileSync(path.join(folder, 'course.html'),
        '<!DOCTYPE html><title>Course</title><h1>Arrays</h1>' +
        '<iframe src="array-lesson.html?lang=ru" width="486" height="336" style="border:0"></iframe>');
    const page = await browser.newPage();
    await page.setOfflineMode(true);
    await page.goto(fileUrl(path.join(folder, 'course.html')));
    const frame = page.frames().find((f) => f.url().includes('array-lesson.html'));
    await frame.waitForSelector('body[data-ready="true"]');
    const size = await frame.$eval('#Form1', (form) => {
        const r = form.getBoundingClientRect();
        return [r.width, r.height];
    });
    assert.deepEqual(size, [486, 336]);
    await frame.click('#bbStart');
    assert.equal((await frame.evaluate(() => window.arrayLesson.state())).steps, 1);
    await page.close();
    fs.rmSync(folder, { recursive: true, force: true });
});
