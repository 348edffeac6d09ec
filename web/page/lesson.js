// The page: builds the window from the core's layout table, shows what the
// core says changed after each event, and hands the core every click, key,
// focus move and timer tick. Every rule of the lesson (what a step shows,
// what a key or a command does, which buttons are enabled, where the focus
// goes, when Auto's next step is due, what a step says) lives in the core.
'use strict';

(function () {
    const Fonts = {
        'Tahoma': '"Lesson Tahoma", Tahoma, sans-serif',
        'Courier New': '"Courier New", "Liberation Mono", Cousine, monospace',
    };

    function element(tag, className, parent) {
        const made = document.createElement(tag);
        if (className) made.className = className;
        if (parent) parent.appendChild(made);
        return made;
    }

    // A control's rectangle and font size are given as properties that the
    // style sheet places it by, so that the column a narrow screen gets can
    // lay it out otherwise.
    function place(node, rect) {
        node.classList.add('placed');
        ['--left', '--top', '--width', '--height'].forEach((name, n) => node.style.setProperty(name, rect[n] + 'px'));
    }

    function applyLook(node, look) {
        node.classList.add('looked');
        node.style.fontFamily = Fonts[look.face] || look.face;
        node.style.setProperty('--px', look.px + 'px');
        node.style.fontWeight = look.bold ? '700' : '400';
        node.style.color = look.color;
    }

    // The window, control by control, from the layout table.
    function buildWindow(root, layout, images) {
        const named = {};
        const lesson = { named, rows: [], gutter: [], values: {}, buttons: [] };
        root.style.setProperty('--width', layout.client[0] + 'px');
        root.style.setProperty('--height', layout.client[1] + 'px');
        applyLook(root, layout.look);
        // The keyboard focus, drawn as the core says, to be seen from the back
        // of a room: in the window and beside it.
        document.documentElement.style.setProperty('--focus', layout.focusRing.color);
        document.documentElement.style.setProperty('--focus-width', layout.focusRing.width + 'px');
        document.documentElement.style.setProperty('--focus-inset', layout.focusRing.inset + 'px');
        named.Form1 = root;

        // The two pages and their tabs: each page in the tab widget's frame,
        // below the row of tabs, where the layout puts a page's client area.
        const area = layout.pageArea;
        const frame = element('div', 'page-frame', root);
        place(frame, [area[0] - 1, area[1] - 1, area[2] + 2, area[3] + 2]);
        const tabs = element('div', 'tabs', root);
        tabs.setAttribute('role', 'tablist');
        tabs.id = layout.pageControl;
        lesson.tabs = [];
        lesson.pages = [];
        layout.pages.forEach((row, n) => {
            const tab = element('button', 'tab', tabs);
            tab.type = 'button';
            tab.id = 'tab-' + n;
            tab.setAttribute('role', 'tab');
            tab.dataset.command = 'ShowPage';
            tab.textContent = row.caption;
            const page = element('div', 'page page-' + n, root);
            page.id = row.name;
            page.setAttribute('role', 'tabpanel');
            page.setAttribute('aria-labelledby', tab.id);
            tab.setAttribute('aria-controls', page.id);
            place(page, area);
            named[row.name] = page;
            lesson.tabs.push(tab);
            lesson.pages.push(page);
        });

        // Labels lie beneath the panels that share their parent, so each parent
        // gets its labels first; panels come in the table's order.
        const labelsOf = (parent) => layout.labels.filter((row) => row.parent === parent);
        const addLabels = (parent) => {
            for (const row of labelsOf(parent)) {
                const label = element('div', 'control label' + (row.centre ? ' centre' : ''), holderOf(parent));
                label.id = row.name;
                place(label, row.rect);
                applyLook(label, row.look);
                label.textContent = row.caption;
                named[row.name] = label;
            }
        };
        addLabels(layout.pages[0].name);
        for (const row of layout.panels) {
            const panel = element('div', 'control' + (row.raised ? ' raised' : ''), named[row.parent]);
            panel.id = row.name;
            if (row.own) panel.style.background = layout.buttonFace;
            place(panel, row.rect);
            named[row.name] = panel;
        }
        // The memory's boxes, cells and labels share a holder of their own,
        // which the column a narrow screen gets keeps whole, as one picture;
        // in the window it is a point at the panel's corner and changes nothing.
        const memory = element('div', 'memory', named[layout.values.parent]);
        lesson.memory = memory;
        function holderOf(parent) {
            return parent === layout.values.parent ? memory : named[parent];
        }
        // Inside a panel, children are placed in its client area, within its bevel.
        for (const row of layout.panels) addLabels(row.name);

        buildListing(lesson, layout, named);
        buildScreen(lesson, layout, named);
        buildValues(lesson, layout, named);
        buildButtons(lesson, layout, named, images);
        buildCopyPage(lesson, layout, named);
        // The keyboard's order is the desktop's: the tab row, the screen, then
        // the buttons; the footer's panel, which overlaps nothing, goes last.
        const footer = named[layout.buttons.parent];
        footer.parentNode.appendChild(footer);
        return lesson;
    }

    function buildListing(lesson, layout, named) {
        const part = layout.listing;
        const box = element('div', 'control scroll-box', named[layout.pages[0].name]);
        box.id = part.name;
        // Pascal is not prose: a browser's translation leaves it alone.
        box.translate = false;
        place(box, part.rect);
        const holder = element('div', 'listing-holder', box);
        holder.id = part.holder;
        holder.style.paddingBottom = part.margin + 'px';
        const column = (name, width, extra) => {
            const node = element('div', 'listing-column ' + extra, holder);
            node.id = name;
            if (width) node.style.width = width + 'px';
            node.style.background = part.background;
            applyLook(node, part.look);
            return node;
        };
        const gutter = column(part.gutter, part.gutterWidth, 'gutter');
        gutter.setAttribute('aria-hidden', 'true');
        gutter.style.color = part.gutterColor;
        column(part.spacer, part.spacerWidth, 'spacer');
        const code = column(part.code, 0, 'code');
        code.setAttribute('role', 'list');
        lesson.listing = box;
        lesson.code = code;
        holder.style.setProperty('--row', lineHeight(part.look));
        layout.program.forEach((text, n) => {
            const number = element('div', 'row', gutter);
            number.textContent = String(n + 1);
            const row = element('div', 'row', code);
            row.setAttribute('role', 'listitem');
            // In the predict mode a click on it answers which line runs next.
            row.dataset.command = 'AnswerLine';
            const shown = element('span', null, row);
            shown.textContent = text;
            // Named by the core's words for the line; its colour's meaning
            // is its description, as the desktop gives it apart.
            const says = element('span', 'unseen', row);
            says.id = 'line-' + (n + 1) + '-says';
            row.setAttribute('aria-describedby', says.id);
            lesson.rows.push({ row, says });
        });
    }

    // A row is as high as its font's ascent and descent, each rounded up to
    // whole pixels, as the desktop's font engine (FreeType) rounds them; a
    // browser rounds them to the nearest.
    function lineHeight(look) {
        const family = (Fonts[look.face] || '').split(',')[0].replace(/"/g, '');
        const face = LessonAssets.faces[family];
        if (!face) return 'normal';
        const whole = (fraction) => Math.ceil(fraction * look.px - 0.01);
        return whole(face.ascent) + whole(face.descent) + 'px';
    }

    function buildScreen(lesson, layout, named) {
        const part = layout.screen;
        const screen = element('textarea', 'control memo screen', named[part.parent]);
        screen.id = part.name;
        screen.readOnly = true;
        screen.spellcheck = false;
        screen.translate = false;
        screen.setAttribute('aria-label', part.label);
        place(screen, part.rect);
        applyLook(screen, part.look);
        screen.style.background = part.background;
        lesson.screen = screen;
        lesson.screenLines = [];
    }

    function buildValues(lesson, layout, named) {
        const part = layout.values;
        for (const row of part.rows) {
            const value = element('div', 'control value', lesson.memory);
            value.id = row.name;
            value.setAttribute('role', 'group');
            place(value, [row.left, row.top, part.size[0], part.size[1]]);
            applyLook(value, part.look);
            const shown = element('span', null, value);
            shown.setAttribute('aria-hidden', 'true');
            const says = element('span', 'unseen', value);
            lesson.values[row.name] = { value, shown, says };
        }
    }

    function buildButtons(lesson, layout, named, images) {
        const part = layout.buttons;
        for (const row of part.rows) {
            const button = element('button', 'control button', named[part.parent]);
            button.type = 'button';
            button.id = row.name;
            button.dataset.command = row.command;
            place(button, [row.left, part.top, row.width, part.height]);
            const glyph = element('img', null, button);
            glyph.alt = '';
            glyph.width = glyph.height = part.glyphSize;
            glyph.src = images[row.glyph];
            element('span', null, button).textContent = row.caption;
            named[row.name] = button;
            lesson.buttons.push({ button, command: row.command, focus: row.focus });
        }
    }

    function buildCopyPage(lesson, layout, named) {
        const part = layout.copy;
        const memo = element('textarea', 'control memo copy', named[layout.pages[1].name]);
        memo.id = part.name;
        memo.readOnly = true;
        memo.spellcheck = false;
        memo.translate = false;
        memo.wrap = 'off';
        memo.setAttribute('aria-label', part.label);
        place(memo, part.rect);
        applyLook(memo, part.look);
        memo.style.background = part.background;
        memo.value = layout.program.join('\n');
        lesson.copy = memo;
    }

    // The help: the keys and what the colours mean, as the core words them,
    // and the version. A modal dialog, so the focus stays inside while it is
    // open. Its contents come after the first frame (fillHelp), or when it is
    // opened.
    function buildHelp(stage) {
        const dialog = element('dialog', 'help', stage);
        dialog.id = 'Help';
        dialog.tabIndex = -1;
        dialog.setAttribute('aria-labelledby', 'help-title');
        return dialog;
    }
    function fillHelp(dialog, help) {
        const head = element('div', 'help-head', dialog);
        const title = element('h2', null, head);
        title.id = 'help-title';
        title.textContent = help.title;
        const close = element('button', 'help-close', head);
        close.type = 'button';
        close.id = 'HelpClose';
        close.dataset.command = 'CloseHelp';
        close.textContent = help.close;
        element('h3', null, dialog).textContent = help.keysHeading;
        const keys = element('table', 'help-keys', dialog);
        for (const line of help.keys) {
            const row = element('tr', null, keys);
            const name = element('th', null, row);
            name.scope = 'row';
            name.textContent = line.keys;
            element('td', null, row).textContent = line.meaning;
        }
        element('h3', null, dialog).textContent = help.coloursHeading;
        const colours = element('table', 'help-colours', dialog);
        for (const colour of help.colours) {
            const row = element('tr', null, colours);
            const sample = element('span', 'sample', element('td', null, row));
            sample.textContent = colour.sample;
            sample.style.background = colour.background;
            sample.style.color = colour.color;
            element('td', null, row).textContent = colour.meaning;
        }
        element('p', 'help-version', dialog).textContent = help.version;
        return close;
    }

    // The bar's controls, in groups, as the core's table names them (its
    // commands by name), with the counter, the step chooser and the link.
    const BarGroups = [
        ['steps', ['First', 'Back', 'counter', 'Forward', 'Last']],
        ['goto', ['slider']],
        ['pace', ['Slower', 'pace', 'Faster']],
        ['frame', ['Help', 'FullScreen', 'link']],
    ];
    // Each control's picture, drawn in the text's colour (a 20-unit square).
    const BarIcons = {
        First: 'M3 4h2.5v12H3zM17 4 7 10l10 6z',
        Back: 'M15 4 5 10l10 6z',
        Forward: 'M5 4l10 6-10 6z',
        Last: 'M3 4l10 6-10 6zM14.5 4H17v12h-2.5z',
        Slower: 'M3 9h14v2.5H3z',
        Faster: 'M3 9h5.75V3.25h2.5V9H17v2.5h-5.75v5.75h-2.5V11.5H3z',
        Help: 'M10 2a8 8 0 1 0 0 16 8 8 0 0 0 0-16zm0 2.2a3.2 3.2 0 0 1 3.2 3.2c0 1.6-1 2.3-1.8 2.8-.6.4-.9.7-.9 ' +
            '1.3v.5H8.4v-.7c0-1.3.8-2 1.5-2.5.7-.4 1.1-.7 1.1-1.4a1 1 0 0 0-2 0H6.8A3.2 3.2 0 0 1 10 4.2zM8.4 13.5h2.2v2.2H8.4z',
        FullScreen: 'M2 2h6v2.5H4.5V8H2zM12 2h6v6h-2.5V4.5H12zM2 12h2.5v3.5H8V18H2zM15.5 12H18v6h-6v-2.5h3.5z',
        link: 'M8.6 12.9 7.2 14.3a2.5 2.5 0 0 1-3.5-3.5l2.8-2.8a2.5 2.5 0 0 1 3.5 0l1.4-1.4a4.5 4.5 0 0 0-6.4 ' +
            '0l-2.8 2.8a4.5 4.5 0 0 0 6.4 6.4l1.4-1.4zm2.8-5.8 1.4-1.4a2.5 2.5 0 0 1 3.5 3.5l-2.8 2.8a2.5 2.5 0 0 1-3.5 ' +
            '0l-1.4 1.4a4.5 4.5 0 0 0 6.4 0l2.8-2.8a4.5 4.5 0 0 0-6.4-6.4l-1.4 1.4zM7.3 11.3l4-4 1.4 1.4-4 4z',
    };

    function icon(parent, path) {
        const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        svg.setAttribute('viewBox', '0 0 20 20');
        svg.setAttribute('aria-hidden', 'true');
        svg.setAttribute('focusable', 'false');
        const shape = document.createElementNS('http://www.w3.org/2000/svg', 'path');
        shape.setAttribute('d', path);
        svg.appendChild(shape);
        parent.appendChild(svg);
    }

    // The bar beside the window, for a finger as much as for a pointer: every
    // command of the core that the window's own buttons and tabs do not give,
    // the step counter and a link to the step shown. Outside the design's
    // window, which stays as it is.
    function buildBar(stage, words) {
        const node = element('div', 'bar', stage);
        node.id = 'Bar';
        node.setAttribute('role', 'group');
        node.setAttribute('aria-label', words.name);
        const bar = { node, buttons: [] };
        bar.predict = buildPredictStrip(node, words.predict);
        const labels = Object.fromEntries(words.controls.map((row) => [row.command, row.label]));
        for (const [name, members] of BarGroups) {
            const group = element('div', 'bar-group bar-' + name, node);
            for (const member of members) {
                if (member === 'counter') {
                    bar.counter = element('span', 'bar-counter', group);
                    bar.counter.id = 'BarCounter';
                } else if (member === 'pace') {
                    bar.pace = element('span', 'bar-pace-text', group);
                    bar.pace.id = 'BarPace';
                } else if (member === 'slider') {
                    const slider = element('input', 'bar-slider', group);
                    slider.type = 'range';
                    slider.id = 'BarStep';
                    slider.min = '0';
                    slider.max = String(words.runLength);
                    slider.dataset.command = 'GoTo';
                    slider.setAttribute('aria-label', words.goTo);
                    slider.title = words.goTo;
                    bar.slider = slider;
                } else if (member === 'link') {
                    // A real link: it can be copied or opened as any; a click copies it.
                    const link = element('a', 'bar-button bar-link', group);
                    link.id = 'BarLink';
                    link.setAttribute('aria-label', words.link);
                    link.title = words.link;
                    icon(link, BarIcons.link);
                    bar.link = link;
                    bar.linkCopied = words.linkCopied;
                } else {
                    const button = element('button', 'bar-button', group);
                    button.type = 'button';
                    button.id = 'Bar' + member;
                    button.dataset.command = member;
                    button.setAttribute('aria-label', labels[member]);
                    button.title = labels[member];
                    icon(button, BarIcons[member]);
                    if (member === 'FullScreen') button.setAttribute('aria-pressed', 'false');
                    bar.buttons.push(button);
                }
            }
        }
        // What the link did, said to a screen reader and shown.
        bar.status = element('span', 'bar-status', node);
        bar.status.setAttribute('role', 'status');
        return bar;
    }

    // The predict mode's strip, at the bar's top: the question, the value
    // field with a keypad for a pointer or a finger, the verdict and the
    // score, in the core's words and look. The field is named by its
    // question; the keypad's keys take no focus, so that the field keeps it.
    function buildPredictStrip(parent, words) {
        const node = element('div', 'bar-predict', parent);
        node.id = 'Predict';
        applyLook(node, words.look);
        const ask = element('div', 'predict-ask', node);
        const question = element('span', 'predict-question', ask);
        question.id = 'PredictQuestion';
        const answer = element('input', 'predict-answer', ask);
        answer.id = 'PredictAnswer';
        answer.type = 'text';
        answer.inputMode = 'numeric';
        answer.autocomplete = 'off';
        answer.spellcheck = false;
        answer.maxLength = 7;
        answer.enterKeyHint = 'done';
        answer.dataset.command = 'AnswerValue';
        answer.setAttribute('aria-labelledby', question.id);
        answer.hidden = true;
        const pad = element('div', 'predict-pad', ask);
        pad.hidden = true;
        const keys = [];
        const key = (id, label, typed, command) => {
            const button = element('button', 'bar-button predict-key', pad);
            button.type = 'button';
            button.id = id;
            button.tabIndex = -1;
            button.textContent = label;
            if (typed !== null) button.dataset.typed = typed;
            if (command) button.dataset.command = command;
            keys.push(button);
        };
        for (let digit = 0; digit <= 9; ++digit) key('PredictKey' + digit, String(digit), String(digit));
        key('PredictMinus', words.minus, '-');
        key('PredictEnter', words.enter, null, 'AnswerValue');
        key('PredictEscape', words.escape, null, 'SkipValue');
        const told = element('div', 'predict-told', node);
        const verdict = element('span', 'predict-verdict', told);
        verdict.id = 'PredictVerdict';
        const score = element('span', 'predict-score', told);
        score.id = 'PredictScore';
        return { node, question, answer, pad, keys, verdict, score };
    }

    // The bar as the core's update says: what can be done now, the step, the
    // pace. Only what changed is written, as a step has to be quick.
    function showBar(bar, update, address) {
        for (const button of [...bar.buttons, ...bar.predict.keys.filter((key) => key.dataset.command)]) {
            const disabled = !update.available.includes(button.dataset.command);
            if (button.disabled !== disabled) button.disabled = disabled;
        }
        if (bar.counter.textContent !== update.counter) {
            bar.counter.textContent = update.counter;
            bar.slider.setAttribute('aria-valuetext', update.counter);
        }
        if (bar.slider.value !== String(update.steps)) bar.slider.value = String(update.steps);
        if (bar.pace.textContent !== update.pace) bar.pace.textContent = update.pace;
        if (bar.link.getAttribute('href') !== address) bar.link.href = address;
        // "Copied" holds while the link is the one copied.
        if (address !== bar.copiedFor && bar.status.textContent) bar.status.textContent = '';
    }

    // What the core says changed, shown; nothing else is touched.
    function show(lesson, update) {
        for (const line of update.lines) {
            const { row, says } = lesson.rows[line.n - 1];
            row.style.color = line.font;
            row.style.background = line.background;
            row.classList.toggle('current', line.current);
            row.setAttribute('aria-label', line.name);
            says.textContent = line.says;
        }
        for (const change of update.values) {
            const { value, shown, says } = lesson.values[change.name];
            shown.textContent = change.text;
            value.style.background = change.fill;
            value.setAttribute('aria-label', change.label);
            says.textContent = change.says;
        }
        if (update.screen) {
            lesson.screenLines.length = update.screenFrom;
            lesson.screenLines.push(...update.screen);
            lesson.screen.value = lesson.screenLines.join('\n');
            // An empty screen has nowhere to scroll, and asking its height
            // would lay the whole page out before its first frame.
            if (lesson.screen.value) lesson.screen.scrollTop = lesson.screen.scrollHeight;
        }
        for (const change of update.buttons)
            lesson.named[change.name].disabled = !change.enabled;
    }

    // The window and the bar laid out in the browser's window as arrange.js
    // decides: the design's pixels where it is wide enough, a column where it
    // is not, the design evenly scaled for ?scale=fit and full screen. Anew
    // whenever the browser's window, full screen or the kind of pointer
    // changes. Laid out in CSS pixels and scaled by a transform, text and
    // edges stay sharp at any scale.
    function arrangeStage(stage, root, lesson, bar, layout, options) {
        const predicting = () => lesson.prediction.on;
        const html = document.documentElement;
        const touch = matchMedia('(any-pointer: coarse)');
        const gap = 6;
        const arrange = () => {
            const room = {
                width: html.clientWidth,
                height: html.clientHeight,
                client: layout.client,
                fit: options.fit,
                fullScreen: document.fullscreenElement !== null,
                touch: touch.matches,
                bar: options.bar,
                gap,
            };
            // The bar measured as it would stand under the window: as it is
            // without the predict mode, and in the mode with its strip, and
            // the strip alone.
            html.classList.remove('column');
            bar.node.hidden = false;
            bar.node.classList.remove('predicting', 'predict-only');
            bar.node.style.setProperty('--bar-width', LessonPage.barWidth(room) + 'px');
            room.barHeight = bar.node.getBoundingClientRect().height;
            room.predict = predicting();
            if (room.predict) {
                bar.node.classList.add('predicting');
                room.barWithStrip = bar.node.getBoundingClientRect().height;
                bar.node.classList.add('predict-only');
                room.stripHeight = bar.node.getBoundingClientRect().height;
            }
            const plan = LessonPage.arrange({ ...room, across: window.innerWidth });
            html.classList.toggle('column', plan.column);
            bar.node.classList.toggle('predict-only', room.predict && !plan.bar);
            bar.node.hidden = !plan.bar && !room.predict;
            if (plan.column) {
                // The memory's picture as large as the column allows, never larger than the design's.
                lesson.memory.style.setProperty('--memory-zoom', '1');
                const across = lesson.memory.parentNode.clientWidth;
                lesson.memory.style.setProperty('--memory-zoom', String(Math.min(1, across / lesson.memory.offsetWidth)));
                return;
            }
            root.style.setProperty('--x', plan.left + 'px');
            root.style.setProperty('--y', plan.top + 'px');
            root.style.setProperty('--scale', String(plan.scale));
            bar.node.style.setProperty('--bar-x', plan.barLeft + 'px');
            bar.node.style.setProperty('--bar-y', plan.barTop + 'px');
            stage.style.setProperty('--stage-height', plan.height + 'px');
        };
        window.addEventListener('resize', arrange);
        document.addEventListener('fullscreenchange', arrange);
        touch.addEventListener('change', arrange);
        return arrange;
    }

    // A key as the core names it, with its modifiers as bits (Shift 1, Ctrl 2,
    // Alt 4, the system key 8, a repeat of a held key 16); null for a key the
    // core has no name for. The keypad's keys are the same keys: its + is
    // Plus, its Enter is Enter (the main one is Return), its digits are the
    // digits, and with Num Lock off its 3 is PageDown.
    const KeyNames = {
        'Tab': 'Tab', ' ': 'Space', 'Spacebar': 'Space', 'Escape': 'Escape', 'Esc': 'Escape',
        'PageUp': 'PageUp', 'PageDown': 'PageDown', 'Home': 'Home', 'End': 'End',
        '+': 'Plus', 'Add': 'Plus', '-': 'Minus', 'Subtract': 'Minus', '=': 'Equals',
        'F1': 'F1', 'F2': 'F2', 'F4': 'F4', 'F11': 'F11', 'ArrowLeft': 'Left', 'ArrowRight': 'Right',
        'ArrowUp': 'Up', 'ArrowDown': 'Down',
        // The digits, of the main keys or of the keypad with Num Lock on.
        '0': '0', '1': '1', '2': '2', '3': '3', '4': '4', '5': '5', '6': '6', '7': '7', '8': '8', '9': '9',
    };
    function coreKey(event) {
        const name = event.key === 'Enter' ? (event.code === 'NumpadEnter' ? 'Enter' : 'Return') : KeyNames[event.key];
        if (!name) return null;
        const altGraph = event.getModifierState && event.getModifierState('AltGraph');
        const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey || altGraph ? 4 : 0) |
            (event.metaKey ? 8 : 0) | (event.repeat ? 16 : 0);
        return { name, modifiers };
    }

    function start(core, options) {
        // The core's clock is the page's, put forward only where a test ticks
        // as if Auto's step were due.
        const clock = { ahead: 0, now: () => performance.now() + clock.ahead };
        core.now = clock.now;
        const call = (name, ...args) => JSON.parse(core.ccall(name, 'string',
            args.map((arg) => typeof arg === 'number' ? 'number' : 'string'), args));
        const texts = LessonAssets.texts[options.lang] || {};
        for (const context of Object.keys(texts))
            for (const [source, translation] of Object.entries(texts[context]))
                core.ccall('lesson_translate', null, ['string', 'string', 'string'], [context, source, translation]);

        const layout = call('lesson_layout');
        document.documentElement.lang = options.lang;
        document.title = layout.title;
        const stage = document.getElementById('stage');
        const root = document.getElementById('Form1');
        const lesson = buildWindow(root, layout, LessonAssets.images);
        const dialog = buildHelp(stage);
        // Built when first needed: the first frame never shows it.
        const fillHelpOnce = () => {
            if (dialog.firstChild) return;
            const close = fillHelp(dialog, call('lesson_help'));
            close.addEventListener('click', () => event('lesson_do', 'CloseHelp', 0));
        };
        const bar = buildBar(stage, call('lesson_bar'));
        const narration = document.getElementById('narration');
        const predictNews = document.getElementById('predict-news');
        const strip = bar.predict;
        lesson.prediction = { on: false, question: '', asksValue: false, verdict: '', score: '', frame: 0 };
        lesson.framed = 0;
        const timer = new LessonPage.StepTimer(() => event('lesson_tick'));

        // Where the keyboard focus is, in the core's words, and the control
        // that takes it for each.
        function focusOf(node) {
            if (!node || node === document.body) return 'None';
            if (dialog.contains(node)) return 'Help';
            if (lesson.tabs.includes(node)) return 'Tabs';
            if (node === lesson.screen) return 'Screen';
            if (node === lesson.copy) return 'CopyText';
            if (node === strip.answer) return 'Answer';
            const button = lesson.buttons.find((row) => row.button === node);
            return button ? button.focus : 'None';
        }
        function controlOf(focus) {
            if (focus === 'Tabs') return lesson.tabs[lesson.page];
            if (focus === 'Screen') return lesson.screen;
            if (focus === 'CopyText') return lesson.copy;
            if (focus === 'Help') return dialog;
            if (focus === 'Answer') return strip.answer;
            const button = lesson.buttons.find((row) => row.focus === focus);
            return button ? button.button : null;
        }
        const focused = (where) => core.ccall('lesson_focused', null, ['string'], [where]);
        document.addEventListener('focusin', (move) => focused(focusOf(move.target)));
        // A press on what takes no focus (a disabled button, a panel, a label,
        // the bar's counter) leaves the focus where it was, as in the
        // desktop's window; the browser would take it off to the page itself.
        let pressedOnNothing = false;
        for (const part of [root, bar.node]) {
            part.addEventListener('pointerdown', (press) => {
                pressedOnNothing = !press.target.closest('button:enabled, textarea, input, a[href], [tabindex]');
            }, true);
            part.addEventListener('mousedown', (press) => {
                if (pressedOnNothing) press.preventDefault();
            }, true);
        }
        for (const name of ['pointerup', 'pointercancel'])
            window.addEventListener(name, () => (pressedOnNothing = false), true);
        // Off every control, to the page itself; not when the browser's window
        // as a whole loses the focus, which it gets back where it was. That
        // loss may reach the page late, after the lesson has moved the focus
        // on, and hasFocus() may still say true while it is told: the control
        // that stays the active element is the sure sign of it.
        document.addEventListener('focusout', (move) => {
            if (move.relatedTarget || !document.hasFocus() || document.activeElement === move.target) return;
            if (pressedOnNothing) queueMicrotask(() => move.target.focus());
            else focused('None');
        });
        // In another page's frame, the lesson takes the focus only once it
        // has been given it (the core then hears where the focus really is).
        const framed = window.self !== window.top;
        function moveFocus(focus) {
            if (framed && !document.hasFocus()) return;
            const control = controlOf(focus);
            const active = document.activeElement;
            // Off the lesson's controls; a control beside the window (the bar's)
            // is none of the lesson's already, and keeps it.
            if (control) control.focus();
            else if (active && (root.contains(active) || dialog.contains(active) || active === strip.answer)) active.blur();
        }

        function showPage(n) {
            const onTab = lesson.tabs.includes(document.activeElement);
            lesson.tabs.forEach((tab, m) => {
                tab.setAttribute('aria-selected', String(m === n));
                tab.tabIndex = m === n ? 0 : -1;
                lesson.pages[m].hidden = m !== n;
            });
            lesson.page = n;
            // The row of tabs keeps the focus on the tab that is selected.
            if (onTab) lesson.tabs[n].focus();
        }

        function showHelp(open) {
            lesson.help = open;
            if (open) fillHelpOnce();
            if (open && !dialog.open) dialog.showModal();
            else if (!open && dialog.open) dialog.close();
        }

        // Full screen is the browser's: asked for as the core says, one
        // request at a time, and the core told when the browser leaves it by
        // itself (its own Escape) or refuses it (no user's key behind the
        // request, a frame that may not).
        let changing = 0; // the page's own requests under way
        let fullScreenRefused = false; // the last request
        let fullScreenSettled = Promise.resolve();
        function leftFullScreen() {
            if (!changing && lesson.fullScreen && !document.fullscreenElement) event('lesson_do', 'LeaveFullScreen', 0);
        }
        function showFullScreen(on) {
            lesson.fullScreen = on;
            document.getElementById('BarFullScreen').setAttribute('aria-pressed', String(on));
            fullScreenSettled = fullScreenSettled.then(() => {
                // A later update that asked otherwise has its own turn.
                if (lesson.fullScreen !== on || on === (document.fullscreenElement !== null)) return undefined;
                ++changing;
                const change = !on ? document.exitFullscreen()
                    : document.fullscreenEnabled ? stage.requestFullscreen() : Promise.reject(new Error('not here'));
                fullScreenRefused = false;
                return change.catch(() => {
                    fullScreenRefused = on;
                }).finally(() => {
                    --changing;
                    leftFullScreen();
                });
            });
        }
        document.addEventListener('fullscreenchange', leftFullScreen);

        // The predict mode as the core says: the strip's texts, the value
        // field shown where a value is asked (it goes only once the focus has
        // left it), the frame over its row, the listing's rows as answers
        // while the line is asked, and what changed said to a screen reader.
        function showPrediction(mode, steps) {
            const was = lesson.prediction;
            lesson.prediction = mode;
            for (const [node, text] of [[strip.question, mode.question], [strip.verdict, mode.verdict],
                [strip.score, mode.score]])
                if (node.textContent !== text) node.textContent = text;
            if (mode.asksValue && strip.answer.hidden) {
                strip.answer.value = '';
                strip.answer.removeAttribute('aria-invalid');
                strip.answer.hidden = strip.pad.hidden = false;
            }
            if (mode.frame !== lesson.framed) {
                if (lesson.framed) lesson.rows[lesson.framed - 1].row.classList.remove('framed');
                lesson.framed = mode.frame;
                if (mode.frame) {
                    lesson.rows[mode.frame - 1].row.classList.add('framed');
                    keepInView(lesson.rows[mode.frame - 1].row);
                }
            }
            lesson.code.classList.toggle('asking', mode.question !== '' && !mode.asksValue);
            // A new verdict comes with the step it was for; the score, and a
            // new question.
            const news = [];
            if (mode.verdict && (mode.verdict !== was.verdict || steps !== lesson.stepsShown)) news.push(mode.verdict);
            if (mode.score && mode.score !== was.score) news.push(mode.score);
            if (mode.question && mode.question !== was.question) news.push(mode.question);
            if (news.length) say(predictNews, news.join('. '));
            return mode.on !== was.on;
        }
        function hideAnswer() {
            if (lesson.prediction.asksValue || strip.answer.hidden) return;
            strip.answer.hidden = strip.pad.hidden = true;
            strip.answer.value = '';
        }
        // The framed row where it can be seen: in the listing's box, which
        // scrolls where a face's rows come out taller than designed, or in
        // the column's page.
        function keepInView(row) {
            if (document.documentElement.classList.contains('column')) {
                row.scrollIntoView({ block: 'nearest' });
                return;
            }
            const box = lesson.listing;
            if (!row.offsetParent) return; // on the page not shown
            const top = row.offsetTop + row.offsetParent.offsetTop;
            if (top < box.scrollTop) box.scrollTop = top;
            else if (top + row.offsetHeight > box.scrollTop + box.clientHeight)
                box.scrollTop = top + row.offsetHeight - box.clientHeight;
        }

        // Words for a live region. The same words twice would not be spoken
        // again: a mark of no width tells the screen reader that they are new.
        function say(region, words) {
            const before = region.textContent;
            region.textContent = words === before.replace(/\u200b$/, '') && !before.endsWith('\u200b')
                ? words + '\u200b' : words;
        }

        function render(update) {
            show(lesson, update);
            if (update.page !== undefined) showPage(update.page);
            if (update.help !== undefined) showHelp(update.help);
            if (update.fullScreen !== undefined) showFullScreen(update.fullScreen);
            // The strip comes and goes with the mode: the page is laid out anew.
            if (update.predict !== undefined && showPrediction(update.predict, update.steps)) arrange();
            if (update.focus !== undefined) moveFocus(update.focus);
            if (update.predict !== undefined) hideAnswer();
            // The core hears where the focus is now: moved as it said, or where
            // the browser put it back as the help closed (which a page without
            // the browser's focus does without telling); nowhere, where the
            // control that had it is no longer shown.
            if (update.focus !== undefined || update.help !== undefined) {
                const active = document.activeElement;
                if (active && active !== document.body && active.getClientRects().length === 0) active.blur();
                focused(focusOf(document.activeElement));
            }
            if (update.sentence) say(narration, update.sentence);
            // The address, and the bar's link, say where the run is.
            const address = LessonPage.addressFor(location.search, update.run, update.steps, lesson.prediction.on);
            showBar(bar, update, location.href.replace(/[?#].*$/, '') + address);
            followAddress(address);
            lesson.lastUpdate = update;
            lesson.stepsShown = update.steps;
            timer.follow(update.tickIn);
        }
        // The address follows the lesson by replacing its history entry,
        // never adding one; at most ten times a second, and the latest always
        // in the end: a browser lets a page change it only so often (200
        // times in ten seconds), and may refuse it past that.
        const addressing = { wanted: null, timer: null, last: -Infinity };
        function followAddress(search) {
            addressing.wanted = search;
            if (addressing.timer !== null) return;
            const wait = addressing.last + 100 - performance.now();
            if (wait <= 0) writeAddress();
            else addressing.timer = setTimeout(writeAddress, wait);
        }
        function writeAddress() {
            addressing.timer = null;
            addressing.last = performance.now();
            if (location.search === addressing.wanted) return;
            const url = new URL(location.href);
            url.search = addressing.wanted;
            try {
                history.replaceState(history.state, '', url.href);
            } catch (refused) {
                // A frame without an address of its own (sandboxed): it stays as it is.
            }
        }

        function event(name, ...args) {
            const update = call(name, ...args);
            render(update);
            return update;
        }

        lesson.buttons.forEach(({ button, command }) => {
            button.addEventListener('click', () => event('lesson_do', command, 0));
        });
        // The bar: its buttons as the window's, the slider to any step, and
        // its link copied where a click asks for it.
        for (const button of bar.buttons)
            button.addEventListener('click', () => event('lesson_do', button.dataset.command, 0));
        bar.slider.addEventListener('input', () => event('lesson_do', 'GoTo', Number(bar.slider.value)));
        bar.link.addEventListener('click', (click) => {
            click.preventDefault();
            const link = bar.link.href;
            copyText(link).then(() => {
                bar.copiedFor = link;
                bar.status.textContent = bar.linkCopied;
            }, () => {});
        });
        // Inside the help, Tab and Shift+Tab go round its own controls: the
        // page behind it is not there while it is open.
        dialog.addEventListener('keydown', (key) => {
            if (key.key !== 'Tab' || key.ctrlKey || key.altKey || key.metaKey) return;
            const controls = [...dialog.querySelectorAll('button, a[href], input, textarea')];
            const at = controls.indexOf(document.activeElement);
            const next = key.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1) : (at + 1) % controls.length;
            key.preventDefault();
            controls[next].focus();
        });
        // The tabs as the tab pattern has them: a click shows a page; the
        // arrow keys on the row are the core's keys.
        lesson.tabs.forEach((tab, n) => {
            tab.addEventListener('click', () => event('lesson_do', 'ShowPage', n));
        });

        // The predict mode: in it, a click on a row of the listing answers
        // which line runs next (the core says whether it asks that now); off,
        // such a click does nothing, as ever.
        lesson.code.addEventListener('click', (click) => {
            const row = click.target.closest('.row');
            if (!row || !lesson.prediction.on) return;
            event('lesson_do', 'AnswerLine', lesson.rows.findIndex((line) => line.row === row) + 1);
        });
        // The value field answers with Return, where its text is a value;
        // where it is not, the text stays to be mended, marked as such.
        function answerValue() {
            const update = event('lesson_answer_value', strip.answer.value);
            if (!update.taken) strip.answer.setAttribute('aria-invalid', 'true');
        }
        strip.answer.addEventListener('input', () => strip.answer.removeAttribute('aria-invalid'));
        // The keypad types into the field, answers and leaves the value
        // unanswered as the keys do; a press on it leaves the focus where it is.
        strip.pad.addEventListener('mousedown', (press) => press.preventDefault());
        for (const key of strip.keys) {
            key.addEventListener('click', () => {
                if (key.dataset.typed !== undefined) typeIntoAnswer(key.dataset.typed);
                else if (key.dataset.command === 'AnswerValue') answerValue();
                else event('lesson_do', key.dataset.command, 0);
            });
        }
        function typeIntoAnswer(text) {
            const field = strip.answer;
            if (field.hidden || field.value.length + text.length > field.maxLength) return;
            const end = field.selectionEnd === null ? field.value.length : field.selectionEnd;
            const start = field.selectionStart === null ? end : field.selectionStart;
            field.setRangeText(text, start, end, 'end');
            field.dispatchEvent(new Event('input', { bubbles: true }));
        }

        // Every key the core has a name for goes to the core, which says
        // whether it was the lesson's; only then does it go no further (a
        // button's own Space or Return, the browser's F1 or Escape). Return
        // that is not the lesson's, in the value field, answers with it.
        document.addEventListener('keydown', (key) => {
            const press = coreKey(key);
            if (!press) return;
            const update = call('lesson_key', press.name, press.modifiers);
            if (update.ours) key.preventDefault();
            render(update);
            if (!update.ours && key.target === strip.answer && (press.name === 'Return' || press.name === 'Enter') &&
                !key.repeat) {
                key.preventDefault();
                answerValue();
            }
        });
        // The help closes as the core says: Escape goes through the core
        // above; a click beside the dialog asks it too.
        dialog.addEventListener('cancel', (closing) => {
            closing.preventDefault();
            if (lesson.help) event('lesson_do', 'CloseHelp', 0);
        });
        dialog.addEventListener('click', (click) => {
            if (click.target !== dialog) return;
            const r = dialog.getBoundingClientRect();
            const inside = click.clientX >= r.left && click.clientX < r.right && click.clientY >= r.top &&
                click.clientY < r.bottom;
            if (!inside) event('lesson_press_beside_help');
        });
        document.addEventListener('visibilitychange', () => {
            if (!document.hidden) timer.shown();
        });

        // Shown before the first update, which puts the focus on the tab row;
        // laid out once that and the link's step are shown, as measuring the
        // bar lays the whole page out.
        const arrange = arrangeStage(stage, root, lesson, bar, layout, options);
        root.hidden = false;
        render(call('lesson_open'));
        // A link's step and Auto: a run at step N, by hand, or played on from
        // there by Auto; Auto alone, a run from the start. A step that ends
        // the run leaves nothing to play.
        if (options.step !== null) event('lesson_do', 'GoTo', options.step);
        if (options.auto) event('lesson_do', options.step !== null ? 'Pause' : 'Auto', 0);
        if (options.predict) event('lesson_do', 'Predict', 0);
        arrange();
        document.body.dataset.ready = 'true';
        requestAnimationFrame(() => setTimeout(fillHelpOnce));

        // For the page's tests and benchmarks: the same doors a user has, and
        // the core's own account of what it shows.
        window.arrayLesson = {
            // A command, as a click or a key gives it ("Start", "Pause", "GoTo").
            do: (command, n = 0) => event('lesson_do', command, n),
            press: (command) => event('lesson_do', command, 0),
            // A key on the focused control, through the page's own handling:
            // "PageDown", "Ctrl+PageDown", "Shift+=", "NumpadEnter", "Space held".
            key: (written) => {
                const target = document.activeElement || document.body;
                const pressed = new KeyboardEvent('keydown', { ...keyEvent(written), bubbles: true, cancelable: true });
                const ours = !target.dispatchEvent(pressed);
                return { ours, update: lesson.lastUpdate };
            },
            // The timer runs out just as Auto's step is due.
            tick: () => {
                const due = call('lesson_picture').tickDue;
                if (due !== undefined) clock.ahead += Math.max(0, due - clock.now());
                timer.ranOut();
                return lesson.lastUpdate;
            },
            // The page's timer never runs out by itself: the test ticks.
            holdTimer: () => timer.hold(),
            timerOn: () => timer.on,
            state: () => core.ccall('lesson_state', 'string', [], []),
            picture: () => call('lesson_picture'),
            bar: () => call('lesson_bar'),
            lastUpdate: () => lesson.lastUpdate,
            // What the page itself shows of the frame, in the core's words.
            shown: () => ({
                page: lesson.pages.findIndex((page) => !page.hidden),
                help: dialog.open,
                fullScreen: document.fullscreenElement !== null,
                fullScreenAsked: lesson.fullScreen,
                focus: focusOf(document.activeElement),
                focusId: document.activeElement ? document.activeElement.id : '',
                // The predict mode's strip, field and frame, as shown.
                predict: strip.node.getClientRects().length > 0,
                question: strip.question.textContent,
                asksValue: !strip.answer.hidden,
                verdict: strip.verdict.textContent,
                score: strip.score.textContent,
                frame: [...document.querySelectorAll('#CodePanel .row')].findIndex((row) => row.classList.contains('framed')) + 1,
            }),
            // Once the browser has answered the last request for full screen.
            settled: () => fullScreenSettled,
            // The address the lesson's state asks for, which the browser's
            // shows a moment later.
            address: () => addressing.wanted,
            fullScreenRefused: () => fullScreenRefused,
        };
    }

    // Puts text on the clipboard: the browser's clipboard where it has one
    // for this page, else the older copy command.
    function copyText(text) {
        const older = () => new Promise((done, failed) => {
            const put = (copy) => {
                copy.clipboardData.setData('text/plain', text);
                copy.preventDefault();
            };
            document.addEventListener('copy', put, { once: true });
            const copied = document.execCommand('copy');
            document.removeEventListener('copy', put);
            if (copied) done();
            else failed(new Error('not copied'));
        });
        if (!navigator.clipboard || !navigator.clipboard.writeText) return older();
        return navigator.clipboard.writeText(text).catch(older);
    }

    // A key as a test names it, as the browser would send it.
    function keyEvent(written) {
        const held = / held$/.test(written);
        let rest = written.replace(/ held$/, '');
        const init = { repeat: held };
        const flags = { 'Shift+': 'shiftKey', 'Ctrl+': 'ctrlKey', 'Alt+': 'altKey', 'Meta+': 'metaKey' };
        for (let prefix = ''; prefix !== undefined;) {
            prefix = Object.keys(flags).find((name) => rest.startsWith(name) && rest.length > name.length);
            if (prefix) {
                init[flags[prefix]] = true;
                rest = rest.slice(prefix.length);
            }
        }
        const digit = /^(Numpad)?(\d)$/.exec(rest);
        const named = digit ? [digit[2], (digit[1] || 'Digit') + digit[2]] : {
            Space: [' ', 'Space'], Enter: ['Enter', 'Enter'], Return: ['Enter', 'Enter'],
            NumpadEnter: ['Enter', 'NumpadEnter'], NumpadAdd: ['+', 'NumpadAdd'], NumpadSubtract: ['-', 'NumpadSubtract'],
            '+': ['+', 'Equal'], '=': ['=', 'Equal'], '-': ['-', 'Minus'],
        }[rest] || [rest, rest];
        return { ...init, key: named[0], code: named[1] };
    }

    const options = LessonPage.readParameters(location.search, navigator.languages || [navigator.language],
        Object.keys(LessonAssets.texts), (warning) => console.warn(warning));
    const bytes = LessonPage.bytesOf(LessonAssets.wasm);
    // The window is measured in its own faces, so they are ready before it is
    // built; the page's first script asked for them.
    const faces = LessonFacesLoading;
    // Compiled at once, here: the core is small, and waiting for the
    // browser's compiler in the background held back the first frame longer
    // than compiling it.
    const core = createLessonCore({
        instantiateWasm: (imports, receive) => {
            const module = new WebAssembly.Module(bytes);
            receive(new WebAssembly.Instance(module, imports), module);
            return {};
        },
    });
    Promise.all([core, ...faces]).then(([ready]) => start(ready, options));
})();
