// Debian's chromium, driven by puppeteer-core: headless, with no network of
// its own (no component updates, no sync) and a fresh profile each time.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

// puppeteer-core as `npm ci` installed it for the build (LESSON_NODE_MODULES),
// or beside the sources for a developer who ran npm there.
const modules = path.resolve(process.env.LESSON_NODE_MODULES ||
    path.join(path.dirname(new URL(import.meta.url).pathname), '../../node_modules'));
const require = createRequire(path.join(modules, 'index.js'));
const puppeteer = require('puppeteer-core');

// The page under test, as the build made it.
export const PagePath = process.env.LESSON_PAGE || path.resolve(path.dirname(new URL(import.meta.url).pathname),
    '../../../build-web/array-lesson.html');

export const Chromium = process.env.LESSON_CHROMIUM || '/usr/bin/chromium';

export async function launch(extraArgs = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: Chromium,
        headless: true,
        userDataDir: profile,
        args: [
            '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-default-apps',
            '--font-render-hinting=none', ...extraArgs,
        ],
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// A page opened at url, once the lesson has drawn its first frame; every
// console message and page error is kept. The viewport as puppeteer takes it
// (deviceScaleFactor, hasTouch, isMobile), 972 x 672 unless told.
export async function openLesson(browser, url, { width = 972, height = 672, ...viewport } = {}) {
    const page = await browser.newPage();
    page.messages = [];
    page.on('console', (message) => page.messages.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => page.messages.push(`pageerror: ${error.message}`));
    await page.setViewport({ width, height, ...viewport });
    await page.goto(url);
    try {
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    } catch (error) {
        throw new Error(`the lesson did not start at ${url}:\n${page.messages.join('\n')}`);
    }
    return page;
}

// A screenshot's pixels, decoded by the browser in `decoder` (any page of
// it; a blank one does nothing else meanwhile) as stored: a PNG's gamma
// chunk, which ImageMagick writes, must not shift the colours. Four bytes a
// pixel, RGBA, row by row.
export async function pixelsOf(decoder, png) {
    const { width, height, data } = await decoder.evaluate(async (stored) => {
        const image = await createImageBitmap(new Blob([Uint8Array.fromBase64(stored)], { type: 'image/png' }),
            { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        return { width: image.width, height: image.height, data: new Uint8Array(pixels.buffer).toBase64() };
    }, typeof png === 'string' ? png : Buffer.from(png).toString('base64'));
    return { width, height, data: Buffer.from(data, 'base64') };
}

// Counts of colours in rectangles of a screenshot: for each rectangle, its
// most common colour (the background), how many pixels lie within `near` of
// each colour asked about (antialiased text is never exactly its colour), and
// how many stand out from the background as readable text does (a contrast
// of 4.5:1 or more).
export async function colours(decoder, png, regions, near = 24) {
    const image = await pixelsOf(decoder, png);
    const luminance = (rgb) => {
        const [r, g, b] = rgb.map((level) => {
            const c = level / 255;
            return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    return regions.map(({ rect, asked }) => {
        const [left, top, width, height] = rect.map(Math.round);
        const count = {};
        const close = Object.fromEntries(Object.keys(asked).map((name) => [name, 0]));
        for (let y = top; y < top + height; ++y)
            for (let x = left; x < left + width; ++x) {
                const i = 4 * (y * image.width + x);
                const rgb = [image.data[i], image.data[i + 1], image.data[i + 2]];
                count[rgb.join()] = (count[rgb.join()] || 0) + 1;
                for (const [name, want] of Object.entries(asked))
                    if (rgb.every((level, n) => Math.abs(level - want[n]) <= near)) ++close[name];
            }
        const seen = Object.entries(count).map(([rgb, times]) => [rgb.split(',').map(Number), times]);
        const most = seen.sort((a, b) => b[1] - a[1])[0][0];
        const back = luminance(most);
        let clear = 0;
        for (const [rgb, times] of seen) {
            const [light, dark] = [luminance(rgb), back].sort((a, b) => b - a);
            if ((light + 0.05) / (dark + 0.05) >= 4.5) clear += times;
        }
        return { most, close, clear };
    });
}

export function fileUrl(file, query = '') {
    return 'file://' + path.resolve(file) + query;
}

// What the window shows, read from the page's own elements: the same shape
// as the core's account of its picture, so the two can be compared whole.
export async function shown(page) {
    return page.evaluate(() => {
        const rows = [...document.querySelectorAll('#CodePanel .row')];
        const values = {};
        for (const value of document.querySelectorAll('.value'))
            values[value.id] = { text: value.firstChild.textContent, fill: getComputedStyle(value).backgroundColor };
        const buttons = {};
        for (const button of document.querySelectorAll('.button')) buttons[button.id] = !button.disabled;
        return {
            lines: rows.map((row) => ({ color: getComputedStyle(row).color, current: row.classList.contains('current') })),
            values,
            screen: document.getElementById('mOut').value,
            buttons,
        };
    });
}

// The same, as the core says it should be.
export async function expected(page) {
    return page.evaluate(() => {
        const picture = window.arrayLesson.picture();
        const css = (color) => {
            const probe = document.createElement('i');
            probe.style.color = color;
            document.getElementById('Form1').appendChild(probe);
            const value = getComputedStyle(probe).color;
            probe.remove();
            return value;
        };
        const values = {};
        for (const value of picture.values) values[value.name] = { text: value.text, fill: css(value.fill) };
        const buttons = {};
        for (const button of picture.buttons) buttons[button.name] = button.enabled;
        return {
            lines: picture.lines.map((line) => ({ color: css(line.font), current: line.current })),
            values,
            screen: (picture.screen || []).join('\n'),
            buttons,
        };
    });
}

export const Buttons = ['bbStart', 'bbNext', 'bbStop', 'bbAuto', 'bbPauseAuto'];

export async function enabledButtons(page) {
    return page.evaluate((names) => names.filter((name) => !document.getElementById(name).disabled), Buttons);
}

// The lesson as it plays, learned from a run by hand in the page with the
// predict mode off: for each step (1 to 124, by index), the line it
// highlights (0 for none) and the value it writes (null where it writes
// none). What a student who knows the lesson answers in the predict mode.
export async function lessonAsPlayed(browser) {
    const page = await openLesson(browser, fileUrl(PagePath, '?lang=ru'));
    const played = await page.evaluate(() => {
        const lesson = window.arrayLesson;
        const steps = [null];
        lesson.press('Start');
        for (;;) {
            const picture = lesson.picture();
            const current = picture.lines.find((line) => line.current);
            const written = picture.values.find((value) => value.fill === '#ffff00');
            steps.push({ line: current ? current.n : 0, value: written ? written.text : null });
            if (picture.run === 'Idle') return steps;
            lesson.press('Next');
        }
    });
    await page.close();
    return played;
}
