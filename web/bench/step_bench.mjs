// One step in the page: a click on Next handled (the core's step, the JSON
// answer, the page's changes to its elements) and, apart, with the browser's
// style and layout forced after it. Whole runs by hand, repeated; the median
// and the worst step are printed. Goal: median 1 ms or less. Run by hand.
import { fileUrl, launch, openLesson, PagePath } from '../tests/browser/chromium.mjs';

const Runs = Number(process.env.LESSON_BENCH_RUNS || 20);

const browser = await launch();
const page = await openLesson(browser, fileUrl(PagePath, '?lang=ru'));
const result = await page.evaluate((runs) => {
    const lesson = window.arrayLesson;
    const next = document.getElementById('bbNext');
    const handled = [];
    const laidOut = [];
    for (let run = 0; run < runs; ++run) {
        lesson.press('Start');
        while (!next.disabled) {
            let start = performance.now();
            next.click();
            handled.push(performance.now() - start);
            document.body.getBoundingClientRect();
            // The same step again, from one step back, with layout forced.
            lesson.do('Back');
            document.body.getBoundingClientRect();
            if (next.disabled) break;
            start = performance.now();
            next.click();
            document.body.offsetHeight; // style and layout, as the next frame needs them
            laidOut.push(performance.now() - start);
        }
    }
    const stats = (values) => {
        const sorted = [...values].sort((a, b) => a - b);
        return { median: sorted[Math.floor(sorted.length / 2)], worst: sorted[sorted.length - 1], count: values.length };
    };
    return { handled: stats(handled), laidOut: stats(laidOut) };
}, Runs);
await browser.close();
const ms = (value) => value.toFixed(3) + ' ms';
console.log(`one step (click on Next, handled): median ${ms(result.handled.median)}, worst ${ms(result.handled.worst)}` +
    ` over ${result.handled.count} steps`);
console.log(`one step with style and layout: median ${ms(result.laidOut.median)}, worst ${ms(result.laidOut.worst)}` +
    ` over ${result.laidOut.count} steps (goal: median 1 ms or less)`);
