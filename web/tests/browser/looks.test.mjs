// How the page looks where the browser changes its colours or its medium:
// forced colours (a high-contrast theme, light and dark, by emulation), print
// (to PDF, with the browser's defaults, then looked at as chromium shows the
// PDF), the keyboard's focus ring at the window's edge, and a browser's
// translation. Judged by the pixels drawn, with a tolerance where text is
// antialiased.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { colours as coloursIn, fileUrl, launch, openLesson, PagePath } from './chromium.mjs';

let browser;
let decoder; // a blank page that reads PNGs
before(async () => {
    browser = await launch();
    decoder = await browser.newPage();
});
after(async () => {
    await browser.close();
});

const open = (query, options) => openLesson(browser, fileUrl(PagePath, query), options);

const colours = (png, regions, near) => coloursIn(decoder, png, regions, near);

const Yellow = [255, 255, 0];
const ReadMark = [255, 194, 128];
const NormalMark = [255, 255, 220];
const Green = [0, 128, 0];
const Maroon = [128, 0, 0];
const Blue = [0, 0, 255];

// Rectangles of the window's elements, in CSS pixels of the viewport.
function rects(page, ids) {
    return page.evaluate((names) => Object.fromEntries(names.map((name) => {
        const node = name.startsWith('row ')
            ? document.querySelectorAll('#CodePanel .row')[Number(name.slice(4)) - 1]
            : document.getElementById(name);
        const r = node.getBoundingClientRect();
        return [name, [r.left, r.top, r.width, r.height]];
    })), ids);
}

const inside = ([left, top, width, height], by) => [left + by, top + by, width - 2 * by, height - 2 * by];

test('forced colours, light and dark: the current line, the marks and the condition keep the lesson\'s colours', async () => {
    for (const scheme of ['light', 'dark']) {
        const page = await open('?lang=ru');
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', {
            features: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: scheme }],
        });
        assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
        // The system's colours, as the theme has them.
        const canvas = await page.evaluate(() => {
            const probe = document.createElement('div');
            probe.style.background = 'Canvas';
            document.body.appendChild(probe);
            const colour = getComputedStyle(probe).backgroundColor.match(/\d+/g).map(Number);
            probe.remove();
            return colour;
        });
        // Step 4: a cell read, a cell written, the rest untouched; step 82: the
        // condition came out false (maroon), its guarded line green; step 90:
        // the condition true.
        const at = async (step) => {
            await page.evaluate((n) => window.arrayLesson.do('GoTo', n), step);
            const picture = await page.evaluate(() => window.arrayLesson.picture());
            return { picture, png: await page.screenshot() };
        };
        const four = await at(4);
        const named = (fill) => four.picture.values.find((value) => value.fill === fill).name;
        const cells = { read: named('#ffc280'), written: named('#ffff00'), untouched: named('#ffffdc') };
        const where = await rects(page, [...Object.values(cells), 'row 9', 'row 7', 'row 19', 'row 20', 'row 17']);
        const memoryArea = (await rects(page, ['Panel2'])).Panel2;
        const [read, written, untouched, current, outer, memory] = await colours(four.png, [
            { rect: inside(where[cells.read], 6), asked: {} },
            { rect: inside(where[cells.written], 6), asked: {} },
            { rect: inside(where[cells.untouched], 6), asked: {} },
            { rect: where['row 9'], asked: {} },
            { rect: where['row 7'], asked: { blue: Blue } },
            { rect: [memoryArea[0] + 20, memoryArea[1] + 275, 480, 40], asked: {} },
        ]);
        assert.deepEqual([read.most, written.most, untouched.most], [ReadMark, Yellow, NormalMark], `${scheme}: marks`);
        assert.deepEqual(current.most, Yellow, `${scheme}: the current line`);
        assert.ok(outer.close.blue > 30, `${scheme}: the loop in blue`);
        // Everything else in the theme's colours.
        assert.deepEqual(memory.most, canvas, `${scheme}: the memory area in the system's colour`);

        const condition = async (step) => {
            const { png } = await at(step);
            const [line19, line20] = await colours(png, [
                { rect: where['row 19'], asked: { green: Green, maroon: Maroon } },
                { rect: where['row 20'], asked: { green: Green, maroon: Maroon } },
            ]);
            return { line19, line20 };
        };
        const no = await condition(82);
        assert.ok(no.line19.close.maroon > 30 && no.line19.close.green === 0, `${scheme}, false: ${JSON.stringify(no)}`);
        assert.ok(no.line20.close.green > 30, `${scheme}, false: the guarded line`);
        const yes = await condition(90);
        assert.ok(yes.line19.close.green > 30 && yes.line19.close.maroon === 0, `${scheme}, true: ${JSON.stringify(yes)}`);
        assert.deepEqual(page.messages, []);
        await page.close();
    }
});

test('print: a handout of the step, with its colours under the browser\'s defaults, without buttons or tabs', async () => {
    const page = await open('?lang=ru&step=4&bar=0');
    // What prints, and what does not.
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => {
        const seen = (node) => node.getClientRects().length > 0 && getComputedStyle(node).visibility === 'visible';
        return {
            seen: ['ScrollBox1', 'Panel2', 'mOut', 'BarCounter', 'Label4'].filter((id) => !seen(document.getElementById(id))),
            hidden: ['tab-0', 'bbStart', 'bbNext', 'BarFirst', 'BarStep', 'BarLink', 'Help']
                .filter((id) => seen(document.getElementById(id))),
            counter: document.getElementById('BarCounter').textContent,
            adjust: getComputedStyle(document.querySelector('#CodePanel .row')).printColorAdjust,
        };
    });
    assert.deepEqual(printed, { seen: [], hidden: [], counter: 'Шаг 4 из 124', adjust: 'exact' });
    // The demonstration prints from the copy page too.
    await page.emulateMediaType(null);
    await page.click('#tab-1');
    await page.emulateMediaType('print');
    assert.equal(await page.$eval('#ScrollBox1', (box) => box.getClientRects().length > 0), true, 'from the copy page');
    await page.emulateMediaType(null);
    await page.click('#tab-0');

    // Printed to PDF as a browser prints by default (backgrounds left out),
    // and looked at in chromium's own viewer.
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-print-'));
    const file = path.join(folder, 'handout.pdf');
    fs.writeFileSync(file, await page.pdf({ preferCSSPageSize: true }));
    await page.close();
    const viewer = await browser.newPage();
    await viewer.setViewport({ width: 1200, height: 900 });
    await viewer.goto(fileUrl(file, '#toolbar=0&view=Fit'));
    const asked = { yellow: Yellow, read: ReadMark, blue: Blue, maroon: Maroon };
    let found;
    // The viewer draws the page a few frames after it opens: looked at frame by frame, a bounded number of times.
    for (let frame = 0; frame < 300; ++frame) {
        [found] = await colours(await viewer.screenshot(), [{ rect: [0, 0, 1200, 900], asked }], 12);
        if (found.close.maroon > 1000) break;
        await viewer.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
    }
    await viewer.close();
    fs.rmSync(folder, { recursive: true, force: true });
    // The current line (a band across the listing) and the written mark in
    // yellow, the read mark, the loops' blue, the values' maroon.
    assert.ok(found.close.maroon > 1000, `the values printed: ${JSON.stringify(found.close)}`);
    assert.ok(found.close.yellow > 5000, `the current line and the written mark: ${JSON.stringify(found.close)}`);
    assert.ok(found.close.read > 1000, `the read mark: ${JSON.stringify(found.close)}`);
    assert.ok(found.close.blue > 100, `the loop: ${JSON.stringify(found.close)}`);
});

test('the focus ring is whole at the window\'s edge: the tabs, the screen, the buttons, the copy page', async () => {
    const page = await open('?lang=ru');
    const ring = await page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue('--focus'));
    const colour = ring.trim().match(/[0-9a-f]{2}/gi).map((hex) => parseInt(hex, 16));
    // Tab from the tab row on: each control the keyboard reaches, idle and in a run by hand.
    const reached = [];
    const look = async () => {
        const id = await page.evaluate(() => document.activeElement.id);
        const rect = (await rects(page, [id]))[id];
        const [left, top, width, height] = rect;
        // The four sides, each a band from the control's edge inward.
        const bands = [[left, top, width, 8], [left, top + height - 8, width, 8], [left, top, 8, height],
            [left + width - 8, top, 8, height]];
        const counts = await colours(await page.screenshot(), bands.map((band) => ({ rect: band, asked: { ring: colour } })), 10);
        reached.push(id);
        return { id, sides: counts.map((side) => side.close.ring > 4) };
    };
    const whole = [true, true, true, true];
    await page.keyboard.press('Tab');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    assert.deepEqual(await look(), { id: 'tab-0', sides: whole });
    for (let n = 0; n < 3; ++n) {
        await page.keyboard.press('Tab');
        const seen = await look();
        assert.deepEqual(seen.sides, whole, seen.id);
    }
    await page.focus('#bbStart');
    await page.keyboard.press('Enter'); // Start: the focus goes on to Next
    for (let n = 0; n < 3; ++n) {
        const seen = await look();
        assert.deepEqual(seen.sides, whole, seen.id);
        await page.keyboard.press('Tab');
    }
    await page.click('#tab-1');
    await page.keyboard.press('Tab');
    const copy = await look();
    assert.deepEqual(copy.sides, whole, copy.id);
    assert.deepEqual(reached, ['tab-0', 'mOut', 'bbStart', 'bbAuto', 'bbNext', 'bbStop', 'bbPauseAuto', 'Memo1']);
    await page.close();
});

test('a browser\'s translation leaves the program alone: the listing, the copy page and the screen', async () => {
    const page = await open('?lang=ru');
    const marks = await page.evaluate(() => Object.fromEntries(
        ['ScrollBox1', 'Memo1', 'mOut', 'Label4', 'tab-0', 'Label3', 'BarCounter']
            .map((id) => [id, document.getElementById(id).translate])));
    assert.deepEqual(marks, {
        ScrollBox1: false, Memo1: false, mOut: false,
        // The rest is prose, which may be translated.
        Label4: true, 'tab-0': true, Label3: true, BarCounter: true,
    });
    await page.close();
});
