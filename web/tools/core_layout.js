// Prints the core's layout as the page gets it, in Russian: run at build time
// with the same module the page carries, so the page's <title> and anything
// else taken from the layout before the page runs come from the core itself.
//   node core_layout.js lesson_core.js lesson_core.wasm [key]
'use strict';
const fs = require('fs');
const path = require('path');

const [script, wasm, key] = process.argv.slice(2);
const createLessonCore = require(path.resolve(script));
createLessonCore({ wasmBinary: fs.readFileSync(wasm) }).then((core) => {
    const layout = JSON.parse(core.ccall('lesson_layout', 'string', [], []));
    process.stdout.write(JSON.stringify(key ? layout[key] : layout));
});
