// The link's parameters: ?lang=en|ru, ?scale=fit, ?step=N, ?auto=1, ?bar=0|1,
// ?predict=1.
// Anything else is left alone, with one warning for all of it, so a mistyped
// link still opens the lesson. And the other way round: the address that
// says what the lesson shows, so that a reload or a copied link returns there.
'use strict';

var LessonPage = typeof LessonPage === 'undefined' ? {} : LessonPage;

// languages: the browser's, most wanted first; translated: the languages the
// page carries besides Russian, the lesson's own.
LessonPage.readParameters = function (search, languages, translated, warn) {
    const known = ['ru', ...translated];
    const found = { lang: null, fit: false, step: null, auto: false, bar: 'auto', predict: false };
    const ignored = [];
    for (const [key, value] of new URLSearchParams(search)) {
        // A language's name in any case, as the programs take it.
        if (key === 'lang' && known.includes(value.toLowerCase())) found.lang = value.toLowerCase();
        else if (key === 'scale' && value === 'fit') found.fit = true;
        else if (key === 'step' && /^[+-]?\d{1,9}$/.test(value)) found.step = Number(value);
        else if (key === 'auto' && value === '1') found.auto = true;
        else if (key === 'bar' && (value === '0' || value === '1')) found.bar = value === '1' ? 'on' : 'off';
        else if (key === 'predict' && value === '1') found.predict = true;
        else ignored.push(value === '' ? key : key + '=' + value);
    }
    if (ignored.length)
        warn('array-lesson: ignored ' + ignored.join(', ') +
            ' (known: lang=' + known.join('|') + ', scale=fit, step=N, auto=1, bar=0|1, predict=1)');
    // The browser's first language that the lesson has; Russian otherwise.
    if (!found.lang) {
        for (const tag of languages || []) {
            const code = String(tag).toLowerCase().split('-')[0];
            if (known.includes(code)) {
                found.lang = code;
                break;
            }
        }
    }
    if (!found.lang) found.lang = 'ru';
    return found;
};

// The address's query for a lesson in run state `run` ("Idle", "ByHand",
// "Automatic") after `steps` steps, with the predict mode on or not, from the
// query it has now: the mode on is ?predict=1, a run by hand at step N is
// ?step=N, an automatic one ?auto=1&step=N (it plays on from there), no run
// neither; every other parameter stays as it is.
LessonPage.addressFor = function (search, run, steps, predict) {
    const query = new URLSearchParams(search);
    query.delete('predict');
    query.delete('auto');
    query.delete('step');
    if (predict) query.set('predict', '1');
    if (run === 'Automatic') query.set('auto', '1');
    if (run !== 'Idle') query.set('step', String(steps));
    const text = query.toString();
    return text ? '?' + text : '';
};
