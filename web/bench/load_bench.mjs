// Load to the first complete frame, the page against a floor: a static HTML
// page of the same first frame (the page's own document once drawn, with its
// styles and face, without its scripts and WebAssembly). Both are loaded in
// turn, N times each, in one headless chromium; the medians and their ratio
// are printed, with the range the ratio keeps in nine of ten resamplings of
// the runs: one load here varies by a frame or two (16-33 ms) either way, as
// much as the whole goal. Goal: 1.05x or less. Then the same loads traced, a
// few times each: the work on the page's main thread from navigation start
// to that frame, which the frames' timing does not blur. Run by hand
// (web/bench/run.sh).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { fileUrl, launch, openLesson, PagePath } from '../tests/browser/chromium.mjs';

const Runs = Number(process.env.LESSON_BENCH_RUNS || 60);
const Traced = Number(process.env.LESSON_BENCH_TRACED || 10);

// A frame is complete once its fonts are in and a frame has been produced
// after that: the time from navigation start to the second animation frame.
const FrameProbe = `<script>
document.fonts.ready.then(() => requestAnimationFrame(() => requestAnimationFrame(() => {
    performance.mark('first-frame');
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

// One load of url in a new tab, to its first complete frame: the time that
// took, and chromium's trace of it where asked for.
async function load(browser, url, init, traced = false) {
    const page = await browser.newPage();
    await page.setViewport({ width: 972, height: 672 });
    if (init) await page.evaluateOnNewDocument(init);
    if (traced) await page.tracing.start({ categories: ['toplevel', 'blink.user_timing'] });
    await page.goto(url);
    await page.waitForFunction('window.firstFrame', { polling: 'raf' });
    const time = await page.evaluate(() => window.firstFrame);
    const trace = traced ? JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents : null;
    await page.close();
    return { time, trace };
}

const pageTime = async (browser, url, init) => (await load(browser, url, init)).time;

// The time the page's main thread was busy from navigation start to the
// first complete frame, from chromium's trace of one load: its top-level
// tasks, as far as they fall in that span.
async function mainThreadWork(browser, url, init) {
    const events = (await load(browser, url, init, true)).trace;
    const frame = events.find((event) => event.name === 'first-frame');
    const start = events.find((event) => event.name === 'navigationStart' && event.pid === frame.pid &&
        event.args.data.documentLoaderURL === url);
    // Tasks may nest: their spans are joined before they are summed.
    const spans = events.filter((event) => event.ph === 'X' && event.cat.split(',').includes('toplevel') &&
        event.pid === frame.pid && event.tid === frame.tid)
        .map((event) => [Math.max(event.ts, start.ts), Math.min(event.ts + event.dur, frame.ts)])
        .filter(([from, to]) => from < to).sort((a, b) => a[0] - b[0]);
    let busy = 0;
    let reached = -Infinity;
    for (const [from, to] of spans) {
        busy += Math.max(0, to - Math.max(from, reached));
        reached = Math.max(reached, to);
    }
    return busy / 1000;
}

// The page marks itself ready once drawn; the frame after that is its first
// complete one.
function lessonProbe() {
    new MutationObserver((_, observer) => {
        if (document.body && document.body.dataset.ready === 'true') {
            observer.disconnect();
            requestAnimationFrame(() => requestAnimationFrame(() => {
                performance.mark('first-frame');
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
const ratio = (lessons, floors) => median(lessons) / median(floors);
// The runs drawn again at random, with a fixed seed so that the same times give the same range.
let seed = 1;
const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
const resample = (values) => values.map(() => values[Math.floor(random() * values.length)]);
const ratios = Array.from({ length: 1000 }, () => ratio(resample(lessonTimes), resample(floorTimes))).sort((a, b) => a - b);
console.log(`first complete frame, median of ${Runs}: page ${median(lessonTimes).toFixed(1)} ms, ` +
    `floor ${median(floorTimes).toFixed(1)} ms, ratio ${ratio(lessonTimes, floorTimes).toFixed(2)}x ` +
    `(${ratios[50].toFixed(2)}-${ratios[949].toFixed(2)}x in 90% of resamplings; goal 1.05x or less)`);

const lessonWork = [];
const floorWork = [];
for (let n = 0; n < Traced; ++n) {
    lessonWork.push(await mainThreadWork(browser, fileUrl(PagePath, '?lang=ru'), lessonProbe));
    floorWork.push(await mainThreadWork(browser, fileUrl(floor)));
}
console.log(`main thread's work to that frame, median of ${Traced} traced loads: page ${median(lessonWork).toFixed(1)} ms, ` +
    `floor ${median(floorWork).toFixed(1)} ms, ratio ${ratio(lessonWork, floorWork).toFixed(2)}x`);
await browser.close();
