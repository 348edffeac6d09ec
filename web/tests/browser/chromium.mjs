// Debian's chromium, driven by puppeteer-core: headless, with no network of
// its own (no component updates, no sync) and a fresh profile each time.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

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
// console message and page error is kept.
export async function openLesson(browser, url, { width = 972, height = 672 } = {}) {
    const page = await browser.newPage();
    page.messages = [];
    page.on('console', (message) => page.messages.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => page.messages.push(`pageerror: ${error.message}`));
    await page.setViewport({ width, height });
    await page.goto(url);
    try {
        await page.waitForSelector('body[data-ready="true"]', { timeout: 20000 });
    } catch (error) {
        throw new Error(`the lesson did not start at ${url}:\n${page.messages.join('\n')}`);
    }
    return page;
}

export function fileUrl(file, query = '') {
    return 'file://' + path.resolve(file) + query;
}
