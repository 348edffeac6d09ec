// The step timer: a one-shot timer that the core arms. After every update the
// page hands it the update's tickIn (the milliseconds until Auto's next step is
// due, or none); it runs out once, and the page asks the core for its tick,
// whose update arms it again. When the next step is due, how a changed pace
// counts and what a held-up timer does are the core's to decide: a timer that
// ran out early is armed for the rest, and one held up (a hidden tab) gives
// one step, never a burst.
'use strict';

var LessonPage = typeof LessonPage === 'undefined' ? {} : LessonPage;

LessonPage.StepTimer = class {
    // tick: asks the core for its tick and shows the update (which comes
    // back here through follow). clock: { setTimeout(f, ms), clearTimeout(handle) },
    // the browser's own unless a test gives another.
    constructor(tick, clock) {
        this.tick = tick;
        this.clock = clock || {
            setTimeout: (f, ms) => setTimeout(f, ms),
            clearTimeout: (handle) => clearTimeout(handle),
        };
        this.handle = null;
        this.held = false;
    }
    get on() {
        return this.handle !== null;
    }
    // After every update: armed afresh for its tickIn, or stopped where it has none.
    follow(tickIn) {
        if (this.handle !== null) this.clock.clearTimeout(this.handle);
        this.handle = null;
        if (tickIn === undefined || tickIn === null) return;
        // Held, it stays armed but never runs out: whoever held it ticks instead.
        this.handle = this.held ? {} : this.clock.setTimeout(() => this.ranOut(), tickIn);
    }
    ranOut() {
        this.handle = null;
        this.tick();
    }
    // The page is shown again: a tick held back while it was hidden is asked
    // for now; the core takes a step only where one is due.
    shown() {
        this.tick();
    }
    // For tests that tick by hand: the timer never runs out by itself.
    hold() {
        this.held = true;
        if (this.handle !== null) {
            this.clock.clearTimeout(this.handle);
            this.handle = {};
        }
    }
};
