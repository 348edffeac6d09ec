// The step timer: one tick an interval after the step that armed it ended,
// counted from when the tick was due rather than from when the browser got
// round to it, so late ticks do not add up to drift. A tick that comes more
// than an interval late (a hidden tab's timers are held back) takes one step
// and starts afresh: never a burst of steps to catch up.
'use strict';

var LessonPage = typeof LessonPage === 'undefined' ? {} : LessonPage;

LessonPage.StepTimer = class {
    // clock: { now(), setTimeout(f, ms), clearTimeout(handle) }, the
    // browser's own unless a test gives another.
    constructor(interval, onTick, clock) {
        this.interval = interval;
        this.onTick = onTick;
        this.clock = clock || {
            now: () => performance.now(),
            setTimeout: (f, ms) => setTimeout(f, ms),
            clearTimeout: (handle) => clearTimeout(handle),
        };
        this.handle = null;
        this.due = null;
    }
    get on() {
        return this.due !== null;
    }
    // What the core said of the timer after an event other than a tick.
    set(timer) {
        if (!timer) return;
        if (!timer.on) this.stop();
        else if (timer.rearmed || !this.on) this.arm(this.clock.now() + this.interval);
    }
    // After a tick that was due at due: the core re-arms the timer, and the
    // next interval follows the one that was due, unless that is long past.
    afterTick(timer, due) {
        if (timer && timer.on && timer.rearmed) {
            const now = this.clock.now();
            const next = due + this.interval;
            this.arm(next > now ? next : now + this.interval);
        } else {
            this.set(timer);
        }
    }
    arm(due) {
        this.stop();
        this.due = due;
        this.handle = this.clock.setTimeout(() => this.fire(), Math.max(0, due - this.clock.now()));
    }
    fire() {
        const due = this.due;
        this.clearPending();
        this.onTick(due);
    }
    // The tab is shown again: a tick that fell due while it was hidden is
    // taken now, once.
    catchUp() {
        if (this.on && this.clock.now() >= this.due) this.fire();
    }
    stop() {
        this.clearPending();
    }
    clearPending() {
        if (this.handle !== null) this.clock.clearTimeout(this.handle);
        this.handle = null;
        this.due = null;
    }
};
