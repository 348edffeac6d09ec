// The page's own logic that needs no browser: the link's parameters and the
// address that follows the lesson, how the page is laid out in a browser's
// window, and the step timer as the page arms it from the core's updates,
// with the core itself (LESSON_CORE: the bindings' module) on a clock the
// test moves by hand; and what the bindings tell the page of the predict mode.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import vm from 'node:vm';

const source = (name) => fs.readFileSync(new URL(`../page/${name}`, import.meta.url), 'utf8');
const context = vm.createContext({ URLSearchParams, atob });
vm.runInContext(source('parameters.js') + source('bytes.js') + source('arrange.js') + source('steptimer.js') +
    ';this.LessonPage = LessonPage;', context);
const { readParameters, addressFor, bytesOf, arrange, StepTimer } = context.LessonPage;

function read(search, languages = ['ru-RU']) {
    const warnings = [];
    const found = readParameters(search, languages, ['en'], (warning) => warnings.push(warning));
    return { ...found, warnings };
}

test('parameters: each known one is read, anything else ignored with one warning', () => {
    const cases = [
        ['', { lang: 'ru', fit: false, step: null, auto: false, bar: 'auto' }, 0],
        ['?lang=en&scale=fit&step=17&auto=1', { lang: 'en', fit: true, step: 17, auto: true, bar: 'auto' }, 0],
        ['?step=-5', { lang: 'ru', fit: false, step: -5, auto: false, bar: 'auto' }, 0],
        ['?bar=0', { lang: 'ru', fit: false, step: null, auto: false, bar: 'off' }, 0],
        ['?bar=1&auto=1', { lang: 'ru', fit: false, step: null, auto: true, bar: 'on' }, 0],
        ['?lang=de', { lang: 'ru', fit: false, step: null, auto: false, bar: 'auto' }, 1],
        ['?lang=EN', { lang: 'en', fit: false, step: null, auto: false, bar: 'auto' }, 0],
        ['?step=abc&scale=2&auto=yes&debug&bar=no', { lang: 'ru', fit: false, step: null, auto: false, bar: 'auto' }, 1],
        ['?step=1e3', { lang: 'ru', fit: false, step: null, auto: false, bar: 'auto' }, 1],
        ['?step=99999999999', { lang: 'ru', fit: false, step: null, auto: false, bar: 'auto' }, 1],
    ];
    for (const [search, wanted, warnings] of cases) {
        const found = read(search);
        assert.deepEqual({ lang: found.lang, fit: found.fit, step: found.step, auto: found.auto, bar: found.bar },
            wanted, search);
        assert.equal(found.warnings.length, warnings, search);
    }
    assert.match(read('?step=abc&debug').warnings[0], /step=abc, debug/);
});

test('parameters: ?predict=1 turns the predict mode on; any other value of it is ignored with a warning', () => {
    const cases = [
        // [search, the mode on, warnings]
        ['', false, 0],
        ['?predict=1', true, 0],
        ['?lang=en&predict=1&step=40', true, 0],
        ['?predict=0', false, 1],
        ['?predict=yes', false, 1],
        ['?predict', false, 1],
    ];
    for (const [search, on, warnings] of cases) {
        const found = read(search);
        assert.deepEqual([found.predict, found.warnings.length], [on, warnings], search);
    }
    assert.match(read('?predict=2').warnings[0], /ignored predict=2 .*predict=1\)$/);
    assert.equal(read('?lang=en&predict=1&step=40').step, 40);
});

test('parameters: the language follows the browser where the lesson has it, else Russian', () => {
    const cases = [
        [['en-GB'], 'en'],
        [['fr-FR', 'en-US'], 'en'],
        [['fr-FR', 'de'], 'ru'],
        [['ru', 'en'], 'ru'],
        [['EN'], 'en'],
        [[], 'ru'],
    ];
    for (const [languages, wanted] of cases) assert.equal(read('', languages).lang, wanted, languages.join());
    assert.equal(read('?lang=ru', ['en-GB']).lang, 'ru');
});

test('the address: ?step=N for a run by hand, ?auto=1&step=N for Auto, neither with no run; the rest kept', () => {
    const cases = [
        ['', 'ByHand', 40, '?step=40'],
        ['?lang=en', 'ByHand', 1, '?lang=en&step=1'],
        ['?step=3&lang=en', 'ByHand', 4, '?lang=en&step=4'],
        ['?auto=1&step=50', 'ByHand', 50, '?step=50'],
        ['?lang=ru', 'Automatic', 7, '?lang=ru&auto=1&step=7'],
        ['?step=9&scale=fit&bar=0', 'Automatic', 10, '?scale=fit&bar=0&auto=1&step=10'],
        ['?step=123', 'Idle', 0, ''],
        ['?auto=1&lang=en&colour=red', 'Idle', 0, '?lang=en&colour=red'],
    ];
    for (const [search, run, steps, wanted] of cases)
        assert.equal(addressFor(search, run, steps), wanted, `${search} ${run} ${steps}`);
    // What the address says opens the lesson there again.
    const back = read(addressFor('?lang=en', 'Automatic', 50));
    assert.deepEqual([back.lang, back.step, back.auto, back.warnings.length], ['en', 50, true, 0]);
});

test('the address: ?predict=1 while the predict mode is on, and gone with it', () => {
    const cases = [
        // [search, run, steps, the mode on, the address]
        ['?lang=ru', 'ByHand', 40, true, '?lang=ru&predict=1&step=40'],
        ['?lang=ru&predict=1&step=39', 'ByHand', 40, true, '?lang=ru&predict=1&step=40'],
        ['?predict=1&lang=ru', 'ByHand', 40, false, '?lang=ru&step=40'],
        ['?predict=1', 'Idle', 0, true, '?predict=1'],
        ['?predict=1', 'Automatic', 3, true, '?predict=1&auto=1&step=3'],
        ['?predict=1&bar=0', 'Idle', 0, false, '?bar=0'],
    ];
    for (const [search, run, steps, on, wanted] of cases)
        assert.equal(addressFor(search, run, steps, on), wanted, `${search} ${run} ${steps} ${on}`);
    const back = read(addressFor('?lang=en', 'ByHand', 12, true));
    assert.deepEqual([back.predict, back.step, back.warnings.length], [true, 12, 0]);
});

// Node has no Uint8Array.fromBase64, so this is the loop that browsers
// without it take; the browser tests run the page on the browser's own.
test('the core\'s bytes: every byte value and every padding decodes as it was written', () => {
    const all = Buffer.from(Array.from({ length: 256 }, (_, n) => n));
    for (const length of [0, 1, 2, 3, 255, 256]) {
        const written = all.subarray(0, length);
        assert.deepEqual(Buffer.from(bytesOf(written.toString('base64'))), written, `${length} bytes`);
    }
    assert.equal(vm.runInContext('typeof Uint8Array.fromBase64', context), 'undefined');
});

test('the layout: 1:1 where the design\'s width fits, a column where not, the design filled for a projector', () => {
    const room = (extra) => ({ client: [972, 672], fit: false, fullScreen: false, touch: false, bar: 'auto',
        barHeight: 40, gap: 6, ...extra });
    const cases = [
        // The design's own size: no room for the bar, unless asked for or touched.
        [{ width: 972, height: 672 }, { column: false, bar: false, scale: 1, left: 0, top: 0, height: 672 }],
        [{ width: 972, height: 672, touch: true }, { column: false, bar: true, scale: 1, top: 0, barTop: 678, height: 718 }],
        [{ width: 972, height: 672, bar: 'on' }, { bar: true, height: 718 }],
        // Room for the bar: the two centred together; or the window alone with ?bar=0.
        [{ width: 1280, height: 720 }, { bar: true, scale: 1, left: 154, top: 1, barLeft: 154, barTop: 679 }],
        [{ width: 1600, height: 1000, bar: 'off' }, { bar: false, left: 314, top: 164 }],
        // Lower than the design: 1:1 all the same, the page scrolls.
        [{ width: 1366, height: 600 }, { column: false, bar: false, scale: 1, top: 0, height: 672 }],
        // Narrower: a column, its bar unless ?bar=0; the browser's window decides, not a scroll bar.
        [{ width: 390, height: 844 }, { column: true, bar: true }],
        [{ width: 640, height: 360, bar: 'off' }, { column: true, bar: false }],
        [{ width: 957, across: 972, height: 600 }, { column: false, scale: 1 }],
        // Filled: evenly scaled, the bar where the height leaves room for it.
        [{ width: 1944, height: 1344, fit: true }, { column: false, bar: false, scale: 2, left: 0, top: 0 }],
        [{ width: 486, height: 336, fit: true }, { column: false, bar: false, scale: 0.5, left: 0, top: 0 }],
        [{ width: 1944, height: 2000, fit: true }, { bar: true, scale: 2, top: 305, barTop: 1655 }],
        [{ width: 1600, height: 1000, fullScreen: true }, { bar: false, left: 76.786, top: 0 }],
        [{ width: 1600, height: 1000, fullScreen: true, touch: true }, { bar: true, top: 0, barTop: 960 }],
    ];
    for (const [given, wanted] of cases) {
        const plan = arrange(room(given));
        const picked = Object.fromEntries(Object.keys(wanted).map((key) => [key, key === 'scale' || key === 'left'
            ? Math.round(plan[key] * 1000) / 1000 : plan[key]]));
        assert.deepEqual(picked, wanted, JSON.stringify(given));
    }
});

test('the layout in the predict mode: its strip under the window, with the bar where that has room, else alone', () => {
    // The bar 40 high as ever, 110 with the strip, the strip alone 70.
    const room = (extra) => ({ client: [972, 672], fit: false, fullScreen: false, touch: false, bar: 'auto',
        barHeight: 40, gap: 6, predict: true, barWithStrip: 110, stripHeight: 70, ...extra });
    const cases = [
        // The design's own size: no room for the bar; the strip alone under the window, the page scrolls.
        [{ width: 972, height: 672 }, { column: false, bar: false, scale: 1, top: 0, barTop: 678, height: 748 }],
        // The bar as it is without the mode, the strip with it: centred together where they fit.
        [{ width: 1600, height: 1000 }, { bar: true, scale: 1, left: 314, top: 106, barTop: 784, height: 1000 }],
        [{ width: 1280, height: 720 }, { bar: true, scale: 1, top: 0, barTop: 678, height: 788 }],
        [{ width: 1600, height: 1000, bar: 'off' }, { bar: false, top: 126, barTop: 804 }],
        // Filled: the window scaled to leave room for what stands under it.
        [{ width: 1944, height: 2000, fit: true }, { bar: true, scale: 2, top: 270, barTop: 1620 }],
        [{ width: 1944, height: 1344, fit: true }, { bar: false, scale: 1.887, left: 54.964, top: 0, barTop: 1274 }],
        [{ width: 1600, height: 1000, fullScreen: true }, { bar: false, scale: 1.375, top: 0, barTop: 930 }],
        // A column, its bar unless ?bar=0 (the page shows the strip all the same).
        [{ width: 390, height: 844 }, { column: true, bar: true }],
        [{ width: 390, height: 844, bar: 'off' }, { column: true, bar: false }],
    ];
    for (const [given, wanted] of cases) {
        const plan = arrange(room(given));
        const picked = Object.fromEntries(Object.keys(wanted).map((key) => [key, ['scale', 'left', 'barTop'].includes(key)
            ? Math.round(plan[key] * 1000) / 1000 : plan[key]]));
        assert.deepEqual(picked, wanted, JSON.stringify(given));
    }
    // Off, the strip's heights count for nothing: as without the mode.
    for (const given of [{ width: 972, height: 672 }, { width: 1944, height: 1344, fit: true }])
        assert.deepEqual(arrange(room({ ...given, predict: false })),
            arrange({ ...room(given), predict: undefined, barWithStrip: undefined, stripHeight: undefined }));
});

// A clock that moves only when told; timeouts fire when their moment passes,
// late (or early) by as much as the browser is.
class HandClock {
    constructor() {
        this.time = 0;
        this.pending = new Map();
        this.next = 1;
    }
    setTimeout(f, ms) {
        this.pending.set(this.next, { at: this.time + ms, ms, f });
        return this.next++;
    }
    clearTimeout(handle) {
        this.pending.delete(handle);
    }
    // lateness: milliseconds, or a function of the timer's length that gives them.
    advance(to, lateness = 0) {
        const late = typeof lateness === 'function' ? lateness : () => lateness;
        for (;;) {
            const due = [...this.pending.entries()].sort((a, b) => a[1].at - b[1].at)[0];
            if (!due || due[1].at + late(due[1].ms) > to) break;
            this.pending.delete(due[0]);
            this.time = Math.max(this.time, due[1].at + late(due[1].ms));
            due[1].f();
        }
        this.time = to;
    }
}

const CorePath = process.env.LESSON_CORE;
const needsCore = { skip: !CorePath && 'LESSON_CORE names no core module' };

// The page's part in Auto's pace, as lesson.js plays it: every update arms
// the one-shot timer, whose running out asks the core for its tick. Records
// the moments at which a step was taken.
async function lessonOnHandClock() {
    const createLessonCore = createRequire(import.meta.url)(path.resolve(CorePath));
    const clock = new HandClock();
    const core = await createLessonCore({
        wasmBinary: fs.readFileSync(CorePath.replace(/\.js$/, '.wasm')),
        now: () => clock.time,
    });
    const call = (name, ...args) => JSON.parse(core.ccall(name, 'string',
        args.map((arg) => typeof arg === 'number' ? 'number' : 'string'), args));
    const page = { clock, steps: [], taken: 0 };
    page.event = (name, ...args) => {
        const update = call(name, ...args);
        if (update.steps > page.taken) page.steps.push(clock.time);
        page.taken = update.steps;
        page.timer.follow(update.tickIn);
        return update;
    };
    page.timer = new StepTimer(() => page.event('lesson_tick'), clock);
    page.event('lesson_open');
    return page;
}

test('step timer: a step each interval, late timers do not add up to drift', needsCore, async () => {
    const page = await lessonOnHandClock();
    page.event('lesson_do', 'Auto', 0); // the run's first step, at once
    page.clock.advance(10500, 30); // every timer 30 ms late
    assert.deepEqual(page.steps, [0, 1030, 2030, 3030, 4030, 5030, 6030, 7030, 8030, 9030, 10030]);
});

test('step timer: one that runs out early is armed for the rest, and the step comes on time', needsCore,
    async () => {
        const page = await lessonOnHandClock();
        page.event('lesson_do', 'Auto', 0);
        // Each interval's timer runs out 40 ms early; the short one for the rest, on time.
        page.clock.advance(3500, (ms) => (ms > 100 ? -40 : 0));
        assert.deepEqual(page.steps, [0, 1000, 2000, 3000]);
    });

test('step timer: held up for long, it takes one step and then waits a whole interval, never a burst', needsCore,
    async () => {
        const page = await lessonOnHandClock();
        page.event('lesson_do', 'Auto', 0);
        page.clock.advance(1000);
        page.clock.advance(61000, 59000); // a hidden tab: the next timer runs out a minute late
        assert.deepEqual(page.steps, [0, 1000, 61000]);
        page.clock.advance(62500);
        assert.deepEqual(page.steps, [0, 1000, 61000, 62000]);
    });

test('step timer: the page shown again asks for a tick, which steps only where one is due', needsCore, async () => {
    const page = await lessonOnHandClock();
    page.event('lesson_do', 'Auto', 0);
    page.clock.time = 500;
    page.timer.shown();
    assert.deepEqual(page.steps, [0]);
    page.clock.time = 4000; // hidden: the browser ran no timer
    page.timer.shown();
    page.timer.shown();
    assert.deepEqual(page.steps, [0, 4000]);
    page.clock.advance(5500);
    assert.deepEqual(page.steps, [0, 4000, 5000]);
});

test('step timer: a new pace counts for the interval under way', needsCore, async () => {
    const page = await lessonOnHandClock();
    page.event('lesson_do', 'Auto', 0);
    page.clock.advance(400);
    page.event('lesson_key', 'Plus', 0); // 750 ms from the step
    page.clock.advance(1600);
    assert.deepEqual(page.steps, [0, 750, 1500]);
    page.event('lesson_key', 'Minus', 0);
    page.event('lesson_key', 'Minus', 0); // 1.5 s
    page.clock.advance(3100);
    assert.deepEqual(page.steps, [0, 750, 1500, 3000]);
});

test('step timer: stopped with the run, armed afresh a whole interval after a new one', needsCore, async () => {
    const page = await lessonOnHandClock();
    page.event('lesson_do', 'Auto', 0);
    page.clock.advance(1200);
    page.event('lesson_do', 'Pause', 0);
    assert.equal(page.timer.on, false);
    page.clock.advance(10000);
    assert.deepEqual(page.steps, [0, 1000]);
    page.event('lesson_do', 'Pause', 0); // Auto again
    assert.equal(page.timer.on, true);
    page.clock.advance(11500);
    assert.deepEqual(page.steps, [0, 1000, 11000]);
    page.event('lesson_do', 'Stop', 0);
    page.clock.advance(20000);
    assert.equal(page.timer.on, false);
    assert.deepEqual(page.steps, [0, 1000, 11000]);
});

test('step timer: held by a test, it stays armed and never runs out by itself', needsCore, async () => {
    const page = await lessonOnHandClock();
    page.timer.hold();
    page.event('lesson_do', 'Auto', 0);
    page.clock.advance(5000);
    assert.equal(page.timer.on, true);
    assert.deepEqual(page.steps, [0]);
});

// The core as the page reads it, on its own: every call's JSON.
async function coreAlone() {
    const createLessonCore = createRequire(import.meta.url)(path.resolve(CorePath));
    const core = await createLessonCore({ wasmBinary: fs.readFileSync(CorePath.replace(/\.js$/, '.wasm')), now: () => 0 });
    return (name, ...args) => JSON.parse(core.ccall(name, 'string',
        args.map((arg) => typeof arg === 'number' ? 'number' : 'string'), args) || 'null');
}

test('bindings: the predict mode\'s state in every update where it changed, always on opening; answers by row, ' +
    'by the framed row and by value', needsCore, async () => {
    const call = await coreAlone();
    const off = { on: false, question: '', asksValue: false, verdict: '', score: '', frame: 0 };
    const line = 'Какая строка выполнится следующей?';
    assert.deepEqual(call('lesson_open').predict, off);
    assert.equal('predict' in call('lesson_do', 'Start', 0), false, 'off, a step changes nothing of it');
    // The lesson's next steps by hand, as it plays them: line 7 writes i (1),
    // line 8 writes j (1), line 9 writes A[1, 1] (2), line 8 writes j (2).
    const cases = [
        // [what, the call, what the update says of the mode (undefined: not said), the steps after it, where
        // the focus goes (undefined: not said)]
        ['F2', ['lesson_key', 'F2', 0], { ...off, on: true, question: line, score: 'Верно: 0 из 0' }, 1],
        ['an update that changes nothing of it', ['lesson_do', 'Faster', 0], undefined, 1],
        ['a wrong row', ['lesson_do', 'AnswerLine', 8],
            { on: true, question: line, asksValue: false, verdict: 'Неверно: строка 7', score: 'Верно: 0 из 1', frame: 0 }, 2],
        ['a row\'s number typed', ['lesson_key', '8', 0], { on: true, question: line, asksValue: false,
            verdict: 'Неверно: строка 7', score: 'Верно: 0 из 1', frame: 8 }, 2],
        ['Return on the framed row', ['lesson_key', 'Return', 0], { on: true, question: 'Что будет записано в j?',
            asksValue: true, verdict: 'Неверно: строка 7', score: 'Верно: 1 из 2', frame: 0 }, 2, 'Answer'],
        ['a text that is no value', ['lesson_answer_value', 'один'], undefined, 2],
        ['a wrong value', ['lesson_answer_value', '2'], { on: true, question: line, asksValue: false,
            verdict: 'Верно. Неверно: 1', score: 'Верно: 1 из 3', frame: 0 }, 3, 'Tabs'],
        ['the right row', ['lesson_do', 'AnswerLine', 9], { on: true, question: 'Что будет записано в A[1, 1]?',
            asksValue: true, verdict: 'Верно. Неверно: 1', score: 'Верно: 2 из 4', frame: 0 }, 3, 'Answer'],
        ['the right value', ['lesson_answer_value', '2'], { on: true, question: line, asksValue: false,
            verdict: 'Верно. Верно', score: 'Верно: 3 из 5', frame: 0 }, 4, 'Tabs'],
        ['the right row again', ['lesson_do', 'AnswerLine', 8], { on: true, question: 'Что будет записано в j?',
            asksValue: true, verdict: 'Верно. Верно', score: 'Верно: 4 из 6', frame: 0 }, 4, 'Answer'],
        ['Escape: the value unanswered', ['lesson_key', 'Escape', 0],
            { on: true, question: line, asksValue: false, verdict: 'Верно', score: 'Верно: 4 из 6', frame: 0 }, 5, 'Tabs'],
        ['Next: a step that asks nothing and counts nothing', ['lesson_do', 'Next', 0],
            { on: true, question: line, asksValue: false, verdict: '', score: 'Верно: 4 из 6', frame: 0 }, 6],
        ['F2 again', ['lesson_key', 'F2', 0], off, 6],
    ];
    for (const [what, [name, ...args], predict, steps, focus] of cases) {
        const update = call(name, ...args);
        assert.deepEqual([update.predict, update.steps, update.focus], [predict, steps, focus], what);
        if (name === 'lesson_answer_value') assert.equal(update.taken, predict !== undefined, what);
        if (name === 'lesson_key') assert.equal(update.ours, true, what);
        // The picture, which the page's tests hold it to, says it always.
        if (predict) assert.deepEqual(call('lesson_picture').predict, predict, what);
    }
});

test('bindings: the strip\'s look and its keypad\'s keys, as the core names them', needsCore,
    async () => {
        const call = await coreAlone();
        const words = call('lesson_bar').predict;
        assert.deepEqual([words.look.face, words.look.px, words.look.bold], ['Tahoma', 16, true]);
        assert.deepEqual([words.minus, words.enter, words.escape], ['−', 'Enter', 'Esc']);
    });
