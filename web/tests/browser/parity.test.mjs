// The page's side of the parity test (parity.mjs): a teacher's sequence of
// actions gives the records it should, the page shows the frame its core
// says after every action, and driving the page in batches gives the same
// records as the browser's own mouse and keyboard.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';

import { launch } from './chromium.mjs';
import { drive, frameFault, randomActions, readActions } from './parity.mjs';

const Teacher = fs.readFileSync(new URL('../parity/teacher.txt', import.meta.url), 'utf8');

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

async function records(actions, real) {
    const texts = [];
    const messages = await drive(browser, actions, { real, record: (text) => texts.push(text) });
    assert.deepEqual(messages, []);
    return texts;
}

const fact = (record, name) => (record.match(new RegExp(`^${name}: (.*)$`, 'm')) || [])[1];

test('actions are read as the format says, and a line it does not know is refused', () => {
    const actions = readActions('# a comment\nclick bbStart\n\ntab 1  # the copy page\nkey Ctrl+PageDown\n' +
        'key Shift++ held\nfocus PageControl1\ntick\n');
    assert.deepEqual(actions.map((action) => action.kind), ['click', 'click', 'key', 'key', 'focus', 'tick']);
    assert.equal(actions[1].id, 'tab-1');
    assert.deepEqual([actions[3].written, actions[3].held], ['Shift++', true]);
    for (const wrong of ['press bbStart', 'tab one', 'key', 'tick now', 'key Ctrl+Page Down', 'click row 23',
        'click row 0', 'value 1 2'])
        assert.throws(() => readActions(wrong), /line 1/, wrong);
    // The predict mode's: a row clicked, a value typed (or none).
    assert.deepEqual(readActions('click row 7\nclick row 22\nvalue -12\nvalue\n').map((action) => action.id || action.text),
        ['row-7', 'row-22', '-12', '']);
    assert.equal(readActions(randomActions(5, 300)).length, 300);
});

test('a teacher\'s sequence: each record says what the page and its core show', async () => {
    const actions = readActions(Teacher);
    const texts = await records(actions, false);
    assert.equal(texts.length, actions.length + 1);
    texts.forEach((text, n) => {
        assert.match(text, new RegExp(`^# action ${n}: ${n ? actions[n - 1].line.replace(/[+=]/g, '\\$&') : 'open'}\n`));
        assert.match(text, /\nline 22: .*\n[^]*\nbbPauseAuto: (en|dis)abled\ntimer: o(n|ff)\npage: \d\n/);
        assert.ok(text.endsWith('\n\n'), `record ${n} ends in an empty line`);
        assert.equal(frameFault(text), null, `record ${n}`);
    });
    // What the keys and clicks did, fact by fact, after the action of each line.
    const after = (line) => texts[actions.findIndex((action) => action.line === line) + 1];
    const cases = [
        // [record, fact, value]
        [texts[0], 'focus', 'Tabs'],
        [texts[1], 'help', 'shown'], // F1
        [texts[1], 'shown focus', 'Help'],
        [texts[2], 'help', 'hidden'], // Escape
        [texts[3], 'shown full screen', 'on'], // F11
        [texts[6], 'steps', '3'], // PageDown three times
        [texts[7], 'steps', '2'], // PageUp
        [texts[8], 'steps', '2'], // Shift+PageDown is not the lesson's
        [texts[9], 'steps', '3'], // a held PageDown steps once
        [texts[10], 'shown focus', 'Next'], // a click on Next takes the focus
        [texts[11], 'steps', '5'], // Space on the focused Next
        [texts[12], 'steps', '6'], // Return too
        [texts[13], 'steps', '123'], // End
        [texts[14], 'steps', '0'], // PageDown at the last step ends the run
        [texts[14], 'shown focus', 'Start'],
        [texts[17], 'shown page', '1'], // Ctrl+PageDown
        [texts[18], 'steps', '1'], // PageDown on the copy page is not the lesson's
        [after('click mOut'), 'shown focus', 'Screen'],
        [after('key Tab'), 'shown focus', 'Next'], // back from the help, Tab goes on from the screen
        [after('focus Memo1'), 'shown focus', 'CopyText'],
        [after('key Ctrl+PageUp'), 'shown page', '0'],
        [after('key ='), 'interval', '750'],
        [after('key NumpadAdd'), 'interval', '500'],
        [after('key -'), 'interval', '750'],
        [after('key Ctrl+Tab'), 'shown page', '1'],
        [after('key Ctrl+Shift+Tab'), 'shown page', '0'],
        // Round the keyboard order: Shift+Tab on the tab row, its first
        // control, and Tab on Auto, its last while the run is stopped, are
        // left out; the Tabs between them are taken.
        [texts[texts.length - 8], 'skipped', 'past the start of the keyboard order'],
        [texts[texts.length - 8], 'shown focus', 'Tabs'],
        [texts[texts.length - 5], 'skipped', undefined],
        [texts[texts.length - 5], 'shown focus', 'Auto'],
        [texts[texts.length - 4], 'skipped', 'past the end of the keyboard order'],
        [texts[texts.length - 4], 'shown focus', 'Auto'],
        [texts[texts.length - 3], 'shown full screen', 'off'], // Escape leaves full screen
        [texts[texts.length - 2], 'shown full screen', 'on'], // F11 again
        [texts[texts.length - 1], 'shown full screen', 'off'],
    ];
    for (const [record, name, value] of cases)
        assert.equal(fact(record, name), value, `${name} in\n${record.split('\n')[0]}`);
    // Auto's ticks step; in the help, the lesson's keys are the help's.
    const stepsAfter = (n) => Number(fact(texts[n], 'steps'));
    const ticks = actions.map((action, n) => [action, n + 1]).filter(([action]) => action.line === 'tick');
    for (const [, n] of ticks) assert.equal(stepsAfter(n), stepsAfter(n - 1) + 1, `tick, record ${n}`);
    assert.equal(fact(after('key PageDown'), 'steps'), '1');
});

test('a teacher\'s sequence in the predict mode: each answer gets the core\'s verdict and score, on the page as in its core',
    async () => {
        const actions = readActions(Teacher);
        const texts = await records(actions, false);
        // The records after the predict mode's actions, from its first on.
        const first = actions.findIndex((action) => action.line === 'click row 7');
        const at = (n) => texts[first + n + 1];
        const line = 'Какая строка выполнится следующей?';
        const cases = [
            // [actions after the first, what they were, the facts after them]
            [-2, 'key F2', { predict: 'on', 'predict question': '', 'predict score': 'Верно: 0 из 0' }],
            [-1, 'key Home', { 'predict question': line, steps: '1' }],
            [0, 'click row 7', { 'predict question': 'Что будет записано в i?', 'predict asks value': 'yes',
                'predict score': 'Верно: 1 из 1', 'shown focus': 'Answer', steps: '1' }],
            [1, 'value 1', { 'predict verdict': 'Верно. Верно', 'predict score': 'Верно: 2 из 2', 'shown focus': 'Tabs',
                steps: '2' }],
            [2, 'key 8', { 'predict frame': '8', 'shown frame': '8' }],
            [3, 'key Enter', { 'predict question': 'Что будет записано в j?', 'predict score': 'Верно: 3 из 3' }],
            [4, 'value 5', { 'predict verdict': 'Верно. Неверно: 1', 'predict score': 'Верно: 3 из 4', steps: '3' }],
            [5, 'click row 3', { 'predict verdict': 'Неверно: строка 9', 'predict score': 'Верно: 3 из 5', steps: '4' }],
            [6, 'key ArrowUp', { 'predict frame': '8' }],
            [8, 'key Escape', { 'predict verdict': 'Верно', 'predict score': 'Верно: 4 из 6', steps: '5' }],
            [9, 'key Numpad9', { 'predict frame': '9' }],
            [11, 'value 3', { 'predict verdict': 'Верно. Верно', 'predict score': 'Верно: 6 из 8', steps: '6' }],
            [12, 'click bbNext', { 'predict verdict': '', 'predict score': 'Верно: 6 из 8', steps: '7' }],
            [14, 'value x4', { 'predict asks value': 'yes', 'predict score': 'Верно: 7 из 9', 'shown focus': 'Answer',
                steps: '7' }],
            [15, 'key Escape', { 'predict verdict': 'Верно', 'predict score': 'Верно: 7 из 9', steps: '8' }],
            [16, 'key F2', { predict: 'off', 'shown predict': 'off', 'predict score': '' }],
            [17, 'click row 9', { steps: '8' }],
            [18, 'key 5', { steps: '8' }],
        ];
        for (const [n, line, facts] of cases) {
            assert.equal(actions[first + n].line, line, `action ${first + n}`);
            for (const [name, value] of Object.entries(facts))
                assert.equal(fact(at(n), name), value, `${name} after ${line} (${n})`);
            assert.equal(frameFault(at(n)), null, line);
        }
    });

test('driven in batches, the page gives the records the browser\'s own mouse and keyboard give', async () => {
    // Tab and Shift+Tab among them, but at the edge of the keyboard order.
    for (const sequence of [Teacher, randomActions(20261, 400)]) {
        const actions = readActions(sequence);
        assert.deepEqual(await records(actions, false), await records(actions, true));
    }
});
