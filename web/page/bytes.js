// The core's WebAssembly, carried in the page as base64, as bytes again.
'use strict';

var LessonPage = typeof LessonPage === 'undefined' ? {} : LessonPage;

// The browser's own decoder where it has one (chromium 140, firefox 133):
// the plain loop beside it took some 5 ms of the first frame in chromium, a
// loop with a function per byte (Uint8Array.from) 30 ms.
LessonPage.bytesOf = function (base64) {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(base64);
    const text = atob(base64);
    const bytes = new Uint8Array(text.length);
    for (let n = 0; n < text.length; ++n) bytes[n] = text.charCodeAt(n);
    return bytes;
};
