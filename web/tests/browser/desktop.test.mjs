// The page against the desktop window, photographed at the same steps of a
// run by hand (desktop_shots.sh, LESSON_DESKTOP_SHOTS): fills, marks and
// highlights must be the same colours, pixel for pixel where no text is
// drawn. Text itself is left out: two font engines antialias differently.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { fileUrl, launch, openLesson, PagePath, pixelsOf } from './chromium.mjs';

const Shots = process.env.LESSON_DESKTOP_SHOTS;
// The steps photographed, as step-N.png.
const Steps = Shots ? fs.readdirSync(Shots).map((name) => /^step-(\d+)\.png$/.exec(name)).filter(Boolean)
    .map((match) => Number(match[1])).sort((a, b) => a - b) : [];

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

// The client area's regions, in its own pixels: the first page lies at
// (4, 24); the listing's rows start 3 pixels inside the scroll box.
function regions() {
    const list = [];
    const page = [4, 24];
    const values = [
        ['z_i', 356, 78], ['za11', 28, 78], ['za12', 83, 78], ['za13', 140, 78], ['za14', 197, 78],
        ['za15', 254, 78], ['z_j', 449, 78], ['za21', 28, 132], ['za22', 83, 132], ['za23', 140, 132],
        ['za24', 197, 132], ['za25', 254, 132], ['za31', 28, 186], ['za32', 83, 186], ['za33', 140, 186],
        ['za34', 197, 186], ['za35', 254, 186], ['z_k', 356, 186],
    ];
    const memory = [page[0] + 441, page[1] + 27];
    // Inside the edges; a cell's right and bottom neighbours overlap it by up to 5 pixels.
    for (const [name, left, top] of values)
        list.push({ name, rect: [memory[0] + left + 4, memory[1] + top + 4, 48, 46], fill: true });
    for (let row = 0; row < 22; ++row) {
        const top = page[1] + 27 + 3 + 24 * row;
        list.push({ name: `row ${row + 1}`, rect: [page[0] + 2 + 46, top, 389, 24], fill: true });
        // The code column's last pixels: no line reaches them.
        list.push({ name: `row ${row + 1} end`, rect: [page[0] + 2 + 46 + 380, top, 9, 24], exact: true });
    }
    list.push({ name: 'screen', rect: [memory[0] + 1 + 3, memory[1] + 321 + 25 + 3, 490, 220], fill: true });
    list.push({ name: 'memory area', rect: [memory[0] + 20, memory[1] + 275, 480, 40], exact: true });
    return list;
}

// Compares the two pictures region by region. A fill is the region's most
// common colour; exact is every pixel.
function compare(a, b, list) {
    const at = (image, x, y) => {
        const i = 4 * (y * image.width + x);
        return `${image.data[i]},${image.data[i + 1]},${image.data[i + 2]}`;
    };
    const faults = [];
    for (const { name, rect, fill, exact } of list) {
        const [left, top, width, height] = rect;
        const count = [{}, {}];
        let differ = 0;
        for (let y = top; y < top + height; ++y)
            for (let x = left; x < left + width; ++x) {
                const pa = at(a, x, y);
                const pb = at(b, x, y);
                count[0][pa] = (count[0][pa] || 0) + 1;
                count[1][pb] = (count[1][pb] || 0) + 1;
                differ += pa !== pb;
            }
        const most = (c) => Object.entries(c).sort((p, q) => q[1] - p[1])[0][0];
        if (fill && most(count[0]) !== most(count[1]))
            faults.push(`${name}: fill ${most(count[0])} on the desktop, ${most(count[1])} in the page`);
        if (exact && differ) faults.push(`${name}: ${differ} pixels differ`);
    }
    return faults;
}

test('the page shows the fills, marks and highlights of the desktop window', { skip: !Shots && 'no desktop shots' },
    async () => {
        assert.ok(Steps.length > 0, `no step-N.png in ${Shots}`);
        const list = regions();
        const blank = await browser.newPage();
        for (const step of Steps) {
            const desktop = fs.readFileSync(path.join(Shots, `step-${step}.png`)).toString('base64');
            const page = await openLesson(browser, fileUrl(PagePath, '?lang=ru' + (step ? `&step=${step}` : '')));
            await page.mouse.move(960, 660);
            const web = await page.screenshot({ encoding: 'base64' });
            await page.close();
            const faults = compare(await pixelsOf(blank, desktop), await pixelsOf(blank, web), list);
            assert.deepEqual(faults, [], `step ${step}`);
        }
        await blank.close();
    });
