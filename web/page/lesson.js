// The page: builds the window from the core's layout table, shows what the
// core says changed after each event, and forwards clicks, keys and timer
// ticks to it. Every rule of the lesson (what a step shows, which buttons are
// enabled, what a step says, where a step back ends) lives in the core.
'use strict';

(function () {
    const Buttons = ['Start', 'Next', 'Stop', 'Auto', 'PauseAuto']; // the core's order
    const NextButton = Buttons.indexOf('Next');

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

    function place(node, rect) {
        node.style.left = rect[0] + 'px';
        node.style.top = rect[1] + 'px';
        node.style.width = rect[2] + 'px';
        node.style.height = rect[3] + 'px';
    }

    function applyLook(node, look) {
        node.style.fontFamily = Fonts[look.face] || look.face;
        node.style.fontSize = look.px + 'px';
        node.style.fontWeight = look.bold ? '700' : '400';
        node.style.color = look.color;
    }

    // The window, control by control, from the layout table.
    function buildWindow(root, layout, images) {
        const named = {};
        const lesson = { named, rows: [], gutter: [], values: {}, buttons: [] };
        root.style.width = layout.client[0] + 'px';
        root.style.height = layout.client[1] + 'px';
        applyLook(root, layout.look);
        named.Form1 = root;

        // The two pages and their tabs. The pages lie inside the tab widget's
        // frame, below the row of tabs, each page.x by page.y.
        const pageLeft = (layout.client[0] - layout.page[0]) / 2;
        const pageTop = layout.client[1] - layout.page[1] - pageLeft;
        const frame = element('div', 'page-frame', root);
        place(frame, [pageLeft - 1, pageTop - 1, layout.page[0] + 2, layout.page[1] + 2]);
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
            tab.textContent = row.caption;
            const page = element('div', 'page', root);
            page.id = row.name;
            page.setAttribute('role', 'tabpanel');
            page.setAttribute('aria-labelledby', tab.id);
            tab.setAttribute('aria-controls', page.id);
            place(page, [pageLeft, pageTop, layout.page[0], layout.page[1]]);
            named[row.name] = page;
            lesson.tabs.push(tab);
            lesson.pages.push(page);
        });

        // Labels lie beneath the panels that share their parent, so each parent
        // gets its labels first; panels come in the table's order.
        const labelsOf = (parent) => layout.labels.filter((row) => row.parent === parent);
        const addLabels = (parent) => {
            for (const row of labelsOf(parent)) {
                const label = element('div', 'control label' + (row.centre ? ' centre' : ''), named[parent]);
                label.id = row.name;
                place(label, row.rect);
                applyLook(label, row.look);
                label.textContent = row.caption;
                named[row.name] = label;
            }
        };
        addLabels(layout.pages[0].name);
        for (const row of layout.panels) {
            const panel = element('div', 'control' + (row.raised ? ' raised' : '') + (row.own ? ' own-background' : ''),
                named[row.parent]);
            panel.id = row.name;
            place(panel, row.rect);
            named[row.name] = panel;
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
        const rowHeight = lineHeight(part.look);
        layout.program.forEach((text, n) => {
            const number = element('div', 'row', gutter);
            number.textContent = String(n + 1);
            number.style.height = number.style.lineHeight = rowHeight;
            const row = element('div', 'row', code);
            row.setAttribute('role', 'listitem');
            row.style.height = row.style.lineHeight = rowHeight;
            const shown = element('span', null, row);
            shown.textContent = text;
            const says = element('span', 'unseen', row);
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
        screen.setAttribute('aria-label', named.Label8 ? named.Label8.textContent : part.name);
        place(screen, part.rect);
        applyLook(screen, part.look);
        screen.style.background = part.background;
        lesson.screen = screen;
        lesson.screenLines = [];
    }

    function buildValues(lesson, layout, named) {
        const part = layout.values;
        for (const row of part.rows) {
            const value = element('div', 'control value', named[part.parent]);
            value.id = row.name;
            value.setAttribute('role', 'group');
            value.setAttribute('aria-label', row.label);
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
            place(button, [row.left, part.top, row.width, part.height]);
            const glyph = element('img', null, button);
            glyph.alt = '';
            glyph.width = glyph.height = part.glyphSize;
            glyph.src = images[row.glyph];
            element('span', null, button).textContent = row.caption;
            named[row.name] = button;
            lesson.buttons.push(button);
        }
    }

    function buildCopyPage(lesson, layout, named) {
        const part = layout.copy;
        const memo = element('textarea', 'control memo copy', named[layout.pages[1].name]);
        memo.id = part.name;
        memo.readOnly = true;
        memo.spellcheck = false;
        memo.wrap = 'off';
        memo.setAttribute('aria-label', layout.pages[1].caption);
        place(memo, part.rect);
        applyLook(memo, part.look);
        memo.value = layout.program.join('\n');
        lesson.copy = memo;
    }

    // What the core says changed, shown; nothing else is touched.
    function show(lesson, update) {
        for (const line of update.lines) {
            const { row, says } = lesson.rows[line.n - 1];
            row.style.color = line.font;
            row.classList.toggle('current', line.current);
            says.textContent = line.says ? ', ' + line.says : '';
        }
        for (const change of update.values) {
            const { value, shown, says } = lesson.values[change.name];
            shown.textContent = change.text;
            value.style.background = change.fill;
            says.textContent = change.says;
        }
        if (update.screen) {
            lesson.screenLines.length = update.screenFrom;
            lesson.screenLines.push(...update.screen);
            lesson.screen.value = lesson.screenLines.join('\n');
            lesson.screen.scrollTop = lesson.screen.scrollHeight;
        }
        for (const change of update.buttons)
            lesson.named[change.name].disabled = !change.enabled;
        lesson.canStepBack = update.canStepBack;
        lesson.canPageDown = update.canPageDown;
        lesson.canPageUp = update.canPageUp;
        lesson.steps = update.steps;
    }

    // Scaled as a whole: 1:1 where the browser's window is large enough, evenly
    // smaller where it is not; ?scale=fit fills it. Laid out in CSS pixels and
    // scaled by a transform, text and edges stay sharp at any scale.
    function fitToWindow(root, layout, fill) {
        const width = layout.client[0];
        const height = layout.client[1];
        const resize = () => {
            const room = document.documentElement;
            const across = room.clientWidth / width;
            const down = room.clientHeight / height;
            let scale = Math.min(across, down);
            if (!fill) scale = Math.min(1, scale);
            const left = Math.max(0, (room.clientWidth - width * scale) / 2);
            const top = Math.max(0, (room.clientHeight - height * scale) / 2);
            root.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
        };
        window.addEventListener('resize', resize);
        resize();
    }

    function start(core, options) {
        const call = (name, ...numbers) =>
            JSON.parse(core.ccall(name, 'string', numbers.map(() => 'number'), numbers));
        const texts = LessonAssets.texts[options.lang] || {};
        for (const context of Object.keys(texts))
            for (const [source, translation] of Object.entries(texts[context]))
                core.ccall('lesson_translate', null, ['string', 'string', 'string'], [context, source, translation]);

        const layout = call('lesson_layout');
        document.documentElement.lang = options.lang;
        document.title = layout.title;
        const root = document.getElementById('Form1');
        const lesson = buildWindow(root, layout, LessonAssets.images);
        const narration = document.getElementById('narration');
        const timer = new LessonPage.StepTimer(layout.timerInterval, (due) => {
            const update = call('lesson_tick');
            render(update);
            timer.afterTick(update.timer, due);
        });

        let said = '';
        function render(update) {
            const focused = document.activeElement;
            show(lesson, update);
            if (update.timer) timer.interval = update.timer.interval;
            // After a run, one key too many on the footer starts a run by hand,
            // never a long automatic one.
            if (update.runEnded && lesson.buttons.includes(focused)) lesson.named.bbStart.focus();
            else keepFocusInRow(focused);
            if (update.sentence) {
                // The same words twice would not be spoken again: a mark of no
                // width tells the screen reader that they are new.
                said = update.sentence === said.replace(/\u200b$/, '') && !said.endsWith('\u200b')
                    ? update.sentence + '\u200b' : update.sentence;
                narration.textContent = said;
            }
            lesson.lastUpdate = update;
        }
        function event(name, ...numbers) {
            const update = call(name, ...numbers);
            render(update);
            timer.set(update.timer);
            return update;
        }

        // Where the focus goes when its button has just been disabled: the next
        // enabled button of the row, wrapping round, so the keys that pressed
        // one button can press the next.
        function keepFocusInRow(focused) {
            const at = lesson.buttons.indexOf(focused);
            if (at < 0 || !focused.disabled) return;
            for (let n = 1; n < lesson.buttons.length; ++n) {
                const next = lesson.buttons[(at + n) % lesson.buttons.length];
                if (!next.disabled) {
                    next.focus();
                    return;
                }
            }
        }

        lesson.buttons.forEach((button, n) => {
            button.addEventListener('click', () => event('lesson_press', n));
            // A held Return clicks once, as a held Space does.
            button.addEventListener('keydown', (key) => {
                if ((key.key === 'Enter') && key.repeat) key.preventDefault();
            });
        });

        function showPage(n, focus) {
            lesson.tabs.forEach((tab, m) => {
                tab.setAttribute('aria-selected', String(m === n));
                tab.tabIndex = m === n ? 0 : -1;
                lesson.pages[m].hidden = m !== n;
            });
            lesson.page = n;
            if (focus) lesson.tabs[n].focus();
        }
        lesson.tabs.forEach((tab, n) => {
            tab.addEventListener('click', () => showPage(n, true));
            tab.addEventListener('keydown', (key) => {
                const step = { ArrowRight: 1, ArrowLeft: -1 }[key.key];
                if (!step) return;
                key.preventDefault();
                showPage((n + step + lesson.tabs.length) % lesson.tabs.length, true);
            });
        });
        showPage(0, false);

        // The keys, as the core takes them: on the first page a presenter's
        // remote (PageDown, PageUp) and the run's ends (Home, End); anywhere
        // Auto's pace (+, -). Plain keys only (Ctrl+PageUp and Ctrl+PageDown
        // switch pages); where there is nothing to do the key goes on as usual.
        const firstPageKeys = {
            PageDown: () => lesson.canPageDown && 'lesson_page_down',
            PageUp: () => lesson.canPageUp && 'lesson_page_up',
            Home: () => 'lesson_home',
            End: () => 'lesson_end',
        };
        const anywhereKeys = { '+': 'lesson_faster', '-': 'lesson_slower' };
        document.addEventListener('keydown', (key) => {
            if (key.ctrlKey && !key.altKey && !key.metaKey && (key.key === 'PageDown' || key.key === 'PageUp')) {
                key.preventDefault();
                const count = lesson.tabs.length;
                showPage((lesson.page + (key.key === 'PageDown' ? 1 : count - 1)) % count, true);
                return;
            }
            if (key.ctrlKey || key.altKey || key.metaKey || key.repeat) return;
            // + and - are typed with Shift on many keyboards.
            const name = anywhereKeys[key.key] ||
                (!key.shiftKey && lesson.page === 0 && firstPageKeys[key.key] && firstPageKeys[key.key]());
            if (!name) return;
            key.preventDefault();
            event(name);
        });
        document.addEventListener('visibilitychange', () => {
            if (!document.hidden) timer.catchUp();
        });

        render(call('lesson_open'));
        if (options.step !== null) event('lesson_go_to', options.step);
        if (options.auto) event('lesson_press', Buttons.indexOf('Auto'));

        fitToWindow(root, layout, options.fit);
        root.hidden = false;
        document.body.dataset.ready = 'true';

        // For the page's tests and benchmarks: the same doors a user has, and
        // the core's own account of what it shows.
        window.arrayLesson = {
            press: (name) => event('lesson_press', Buttons.indexOf(name)),
            // The timer's tick now, as if it were due.
            tick: () => {
                const due = timer.on ? timer.due : performance.now();
                timer.stop();
                const update = call('lesson_tick');
                render(update);
                timer.afterTick(update.timer, due);
                return update;
            },
            stepBack: () => event('lesson_step_back'),
            showPage: (n) => showPage(n, false),
            timerOn: () => timer.on,
            state: () => ({ steps: lesson.steps, canStepBack: lesson.canStepBack, page: lesson.page }),
            lastUpdate: () => lesson.lastUpdate,
            picture: () => call('lesson_picture'),
        };
    }

    const options = LessonPage.readParameters(location.search, navigator.languages || [navigator.language],
        Object.keys(LessonAssets.texts), (warning) => console.warn(warning));
    const bytes = Uint8Array.from(atob(LessonAssets.wasm), (c) => c.charCodeAt(0));
    // The window is measured in its own faces, so they are ready before it is built.
    const faces = Object.keys(LessonAssets.faces).map((family) => document.fonts.load(`12px "${family}"`));
    Promise.all([createLessonCore({ wasmBinary: bytes }), ...faces]).then(([core]) => start(core, options));
})();
