// How the page lays the lesson out in the browser's window. Where the window
// is as wide as the design's, it is shown at its own pixels, 1:1, so that a
// browser's zoom enlarges it as any page (the page scrolls where the window
// is lower than the design). Where it is narrower (a phone, a large zoom),
// the window becomes a column at sizes that read. ?scale=fit, and full
// screen where the screen is wide enough, fill the window with the design
// evenly scaled, for a projector or a frame. The bar of controls goes under
// the window where there is room for it, or always on a touch screen, or as
// ?bar=0|1 says. In the predict mode its strip (the question, the answer, the
// verdict and the score) stands there too: at the bar's top, or alone where
// the bar is not shown.
'use strict';

var LessonPage = typeof LessonPage === 'undefined' ? {} : LessonPage;

// room: { width, height } of the page in CSS pixels; across: the browser's
// window's width, with any scroll bar (the page's width where not given);
// client: the design's [width, height]; fit: ?scale=fit; fullScreen; touch:
// a touch screen; bar: 'auto', 'on' or 'off'; barHeight: the bar's height at
// the width it gets (barWidth below); gap: between the window and the bar;
// predict: the predict mode is on, and then barWithStrip and stripHeight:
// the bar's height with the mode's strip, and the strip's alone.
LessonPage.arrange = function (room) {
    const [width, height] = room.client;
    // Decided on the browser's window, so that a scroll bar that comes and
    // goes with the page's height cannot turn the window into a column.
    if (!room.fit && (room.across === undefined ? room.width : room.across) < width)
        return { column: true, bar: room.bar !== 'off' };
    const fill = room.fit || room.fullScreen;
    const barSpace = room.barHeight + room.gap;
    const whole = fill ? Math.min(room.width / width, room.height / height) : 1;
    const spare = room.height - height * whole >= barSpace;
    const bar = room.bar === 'on' || (room.bar === 'auto' && (spare || room.touch));
    // What stands under the window: the bar as decided without the mode,
    // the mode's strip with it or alone.
    const below = room.predict ? (bar ? room.barWithStrip : room.stripHeight) : (bar ? room.barHeight : 0);
    const belowSpace = below ? below + room.gap : 0;
    const scale = fill ? Math.min(room.width / width, (room.height - belowSpace) / height) : 1;
    const shown = height * scale + belowSpace;
    const left = Math.max(0, (room.width - width * scale) / 2);
    const top = Math.max(0, (room.height - shown) / 2);
    return {
        column: false,
        bar,
        scale,
        left,
        top,
        barLeft: Math.max(0, (room.width - LessonPage.barWidth(room)) / 2),
        barTop: top + height * scale + room.gap,
        // The page's own height: the browser's window, or more where the window does not fit.
        height: Math.max(room.height, top + shown),
    };
};

// The bar's width beside a window shown whole: the design's, or the browser's where that is less.
LessonPage.barWidth = function (room) {
    return Math.min(room.width, room.client[0]);
};
