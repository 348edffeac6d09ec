// The page's own logic that needs no browser: the link's parameters and the
// step timer's pacing, on a clock the test moves by hand.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';

const source = (name) => fs.readFileSync(new URL(`../page/${name}`, import.meta.url), 'utf8');
const context = vm.createContext({ URLSearchParams });
vm.runInContext(source('parameters.js') + source('steptimer.js') + ';this.LessonPage = LessonPage;', context);
const { readParameters, StepTimer } = context.LessonPage;

function read(search, languages = ['ru-RU']) {
    const warnings = [];
    const found = readParameters(search, languages, ['en'], (warning) => warnings.push(warning));
    return { ...found, warnings };
}

test('parameters: each known one is read, anything else ignored with one warning', () => {
    const cases = [
        ['', { lang: 'ru', fit: false, step: null, auto: false }, 0],
        ['?lang=en&scale=fit&step=17&auto=1', { lang: 'en', fit: true, step: 17, auto: true }, 0],
        ['?step=-5', { lang: 'ru', fit: false, step: -5, auto: false }, 0],
        ['?lang=de', { lang: 'ru', fit: false, step: null, auto: false }, 1],
        ['?step=abc&scale=2&auto=yes&debug', { lang: 'ru', fit: false, step: null, auto: false }, 1],
        ['?step=1e3', { lang: 'ru', fit: false, step: null, auto: false }, 1],
        ['?step=99999999999', { lang: 'ru', fit: false, step: null, auto: false }, 1],
    ];
    for (const [search, wanted, warnings] of cases) {
        const found = read(search);
        assert.deepEqual({ lang: found.lang, fit: found.fit, step: found.step, auto: found.auto }, wanted, search);
        assert.equal(found.warnings.length, warnings, search);
    }
    assert.match(read('?step=abc&debug').warnings[0], /step=abc, debug/);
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

// A clock that moves only when told; timeouts fire when their moment passes.
class HandClock {
    constructor() {
        this.time = 0;
        this.pending = new Map();
        this.next = 1;
    }
    now() {
        return this.time;
    }
    setTimeout(f, ms) {
        this.pending.set(this.next, { at: this.time + ms, f });
        return this.next++;
    }
    clearTimeout(handle) {
        this.pending.delete(handle);
    }
    // Moves to `to`, firing what falls due; late, where the browser is late.
    advance(to, lateness = 0) {
        for (;;) {
            const due = [...this.pending.entries()].sort((a, b) => a[1].at - b[1].at)[0];
            if (!due || due[1].at + lateness > to) break;
            this.pending.delete(due[0]);
            this.time = due[1].at + lateness;
            due[1].f();
        }
        this.time = to;
    }
}

// An automatic run as the core drives it: every tick re-arms the timer.
function autoRun(clock) {
    const ticks = [];
    const timer = new StepTimer(1000, (due) => {
        ticks.push(clock.now());
        timer.afterTick({ on: true, rearmed: true }, due);
    }, clock);
    timer.set({ on: true, rearmed: true });
    return { timer, ticks };
}

test('step timer: a tick each interval, late ticks do not add up to drift', () => {
    const clock = new HandClock();
    const { ticks } = autoRun(clock);
    clock.advance(10500, 30); // every tick 30 ms late
    assert.deepEqual(ticks, [1030, 2030, 3030, 4030, 5030, 6030, 7030, 8030, 9030, 10030]);
});

test('step timer: held back for long, it takes one step and starts afresh, never a burst', () => {
    const clock = new HandClock();
    const { ticks } = autoRun(clock);
    clock.advance(1000);
    assert.deepEqual(ticks, [1000]);
    clock.advance(61000, 59000); // a hidden tab: the next tick comes a minute late
    assert.deepEqual(ticks, [1000, 61000]);
    clock.advance(62500);
    assert.deepEqual(ticks, [1000, 61000, 62000]);
});

test('step timer: shown again, an overdue tick is taken at once, and only then', () => {
    const clock = new HandClock();
    const { timer, ticks } = autoRun(clock);
    clock.time = 500;
    timer.catchUp();
    assert.deepEqual(ticks, []);
    clock.time = 4000; // hidden: nothing fired
    timer.catchUp();
    timer.catchUp();
    assert.deepEqual(ticks, [4000]);
    clock.advance(5000);
    assert.deepEqual(ticks, [4000, 5000]);
});

test('step timer: switched off, nothing more comes; switched on while on keeps its interval', () => {
    const clock = new HandClock();
    const { timer, ticks } = autoRun(clock);
    clock.advance(400);
    timer.set({ on: true, rearmed: false });
    clock.advance(1000);
    assert.deepEqual(ticks, [1000]);
    timer.set({ on: false, rearmed: false });
    clock.advance(10000);
    assert.deepEqual(ticks, [1000]);
    assert.equal(timer.on, false);
});
