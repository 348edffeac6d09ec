// Load to the first complete frame, the page against a floor: a static HTML
// page of the same first frame (the page's own document once drawn, with its
// styles and face, without its scripts and WebAssembly). Both are loaded in
// turn, N times each, in one headless chromium; the medians and their ratio
// are printed. Goal: 1.2x or less. Run by hand (web/bench/run.sh).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { fileUrl, launch, openLesson, PagePath } from '../tests/browser/chromium.mjs';

const Runs = Number(process.env.LESSON_BENCH_RUNS || 30);

// A frame is complete once its fonts are in and a frame has been produced
// after that: the time from navigation start to the second animation frame.
const FrameProbe = `<script>
document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
    window.firstFrame = performance.now();
})));
</script>`;

async function floorPage(browser) {
    const page = await openLesson(browser, fileUrl(PagePath, '?lang=ru'));
    const html = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        copy.querySelectorAll('script, meta[http-equiv]').forEach((node) => node.remove());
        return '<!DOCTYPE html>' + copy.outerHTML;
    });
    await page.close();
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'lesson-floor-')), 'floor.html');
    fs.writeFileSync(file, html.replace('</body>', FrameProbe + '</body>'));
    return file;
}

async function pageTime(browser, url, init) {
    const page = await browser.newPage();
    await page.setViewport({ width: 972, height: 672 });
    if (init) await page.evaluateOnNewDocument(init);
    await page.goto(url);
    await page.waitForFunction('window.firstFrame', { polling: 'raf' });
    const time = await page.evaluate(() => window.firstFrame);
    await page.close();
    return time;
}

// The page marks itself ready once drawn; the frame after that is its first
// complete one.
function lessonProbe() {
    new MutationObserver((_, observer) => {
        if (document.body && document.body.dataset.ready === 'true') {
            observer.disconnect();
            requestAnimationFrame(() => requestAnimationFrame(() => {
                window.firstFrame = performance.now();
            }));
        }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-ready'] });
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
};

const browser = await launch();
const floor = await floorPage(browser);
const lessonTimes = [];
const floorTimes = [];
for (let n = 0; n < Runs; ++n) {
    lessonTimes.push(await pageTime(browser, fileUrl(PagePath, '?lang=ru'), lessonProbe));
    floorTimes.push(await pageTime(browser, fileUrl(floor)));
}
await browser.close();
const lesson = median(lessonTimes);
const floorMedian = median(floorTimes);
console.log(`first complete frame, median of ${Runs}: page ${lesson.toFixed(1)} ms, ` +
    `floor ${floorMedian.toFixed(1)} ms, ratio ${(lesson / floorMedian).toFixed(2)}x (goal 1.2x or less)`);
