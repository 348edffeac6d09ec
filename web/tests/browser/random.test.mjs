// A seeded random walk through every way to drive the page: clicks on the
// five buttons (enabled or not), Return on the focused one, PageDown, PageUp, Home, End, + and -,
// timer ticks, and page switches by the tabs and by Ctrl+PageDown. After each event the page must show exactly what the core says,
// and the core's own invariants must hold. LESSON_RANDOM_SEED and
// LESSON_RANDOM_EVENTS choose the walk.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { fileUrl, launch, openLesson, PagePath } from './chromium.mjs';

const Seed = Number(process.env.LESSON_RANDOM_SEED || 20260);
const Events = Number(process.env.LESSON_RANDOM_EVENTS || 3000);

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

// Runs in the page: the walk, and a check after every event. Returns the
// first fault found, or null.
function walk(seed, events) {
    let state = seed >>> 0;
    const random = (n) => {
        // mulberry32
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return (((t ^ (t >>> 14)) >>> 0) / 4294967296) * n;
    };
    const lesson = window.arrayLesson;
    const names = ['bbStart', 'bbNext', 'bbStop', 'bbAuto', 'bbPauseAuto'];
    const patterns = {
        'true,false,false,true,false': 'idle',
        'false,true,true,false,true': 'by hand',
        'false,false,true,false,true': 'automatic',
    };
    const probe = document.createElement('i');
    document.getElementById('Form1').appendChild(probe);
    const css = (color) => {
        probe.style.color = color;
        return getComputedStyle(probe).color;
    };
    const key = (name, ctrlKey = false) => document.activeElement.dispatchEvent(
        new KeyboardEvent('keydown', { key: name, ctrlKey, bubbles: true, cancelable: true }));
    // Return or Space on the focused control: a focused button clicks.
    const activate = () => {
        const focused = document.activeElement;
        if (focused && focused.tagName === 'BUTTON') focused.click();
    };
    const actions = [
        ...names.map((name) => ['click ' + name, () => document.getElementById(name).click()]),
        ['PageDown', () => key('PageDown')],
        ['PageUp', () => key('PageUp')],
        ['PageUp', () => key('PageUp')],
        ['Home', () => key('Home')],
        ['End', () => key('End')],
        ['+', () => key('+')],
        ['-', () => key('-')],
        ['tick', () => lesson.tick()],
        ['tick', () => lesson.tick()],
        ['page switch', () => document.getElementById('tab-' + (lesson.state().page ? 0 : 1)).click()],
        ['Ctrl+PageDown', () => key('PageDown', true)],
        ['focus a button', () => document.getElementById(names[Math.floor(random(names.length))]).focus()],
        ['Return', activate],
        ['Return', activate],
    ];

    function fault() {
        const picture = lesson.picture();
        const rows = document.querySelectorAll('#CodePanel .row');
        for (const line of picture.lines) {
            const row = rows[line.n - 1];
            if (getComputedStyle(row).color !== css(line.font)) return `line ${line.n}: colour`;
            if (row.classList.contains('current') !== line.current) return `line ${line.n}: highlight`;
        }
        for (const value of picture.values) {
            const panel = document.getElementById(value.name);
            if (panel.firstChild.textContent !== value.text) return `${value.name}: text`;
            if (getComputedStyle(panel).backgroundColor !== css(value.fill)) return `${value.name}: fill`;
            if (panel.lastChild.textContent !== value.says) return `${value.name}: words`;
        }
        if (document.getElementById('mOut').value !== picture.screen.join('\n')) return 'screen';
        const enabled = names.map((name) => !document.getElementById(name).disabled);
        for (const button of picture.buttons)
            if (enabled[names.indexOf(button.name)] !== button.enabled) return `${button.name}: enabled`;
        const run = patterns[enabled.join()];
        if (!run) return `buttons in no run state: ${enabled}`;
        if (lesson.timerOn() !== (run === 'automatic')) return `timer ${lesson.timerOn()} while ${run}`;
        if (document.querySelectorAll('.row.current').length > 1) return 'more than one current line';
        const { steps, canStepBack } = lesson.state();
        if (steps < 0 || steps > 124) return `steps ${steps}`;
        if ((run === 'idle') !== (steps === 0)) return `${steps} steps while ${run}`;
        if (canStepBack !== (run === 'by hand' && steps >= 2)) return `step back ${canStepBack} at ${steps}`;
        return null;
    }

    const done = [];
    for (let n = 0; n < events; ++n) {
        const [name, act] = actions[Math.floor(random(actions.length))];
        const before = lesson.state().steps;
        act();
        done.push(name);
        const update = lesson.lastUpdate();
        let found = fault();
        if (!found && lesson.state().steps !== before && !update.sentence) found = 'a step with nothing said';
        if (!found && update.sentence &&
            document.getElementById('narration').textContent.replace(/\u200b$/, '') !== update.sentence)
            found = 'the live region does not say the step';
        if (found) return { event: n, found, last: done.slice(-8) };
    }
    probe.remove();
    return null;
}

test(`a seeded random walk of ${Events} events (seed ${Seed}) keeps the page and the core as one`, async () => {
    for (const query of ['?lang=ru', '?lang=en']) {
        const page = await openLesson(browser, fileUrl(PagePath, query));
        const result = await page.evaluate(walk, Seed, Events);
        assert.equal(result, null, `${query}, seed ${Seed}: ${JSON.stringify(result)}`);
        assert.deepEqual(page.messages, []);
        await page.close();
    }
});
