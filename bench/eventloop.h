#pragma once

// Runs the event loop without waiting until a pass finds nothing to do: what a
// handler posted (updates, queued calls) is delivered, the changed widgets are
// painted and the frame is flushed. The cap keeps a source that is always ready
// from holding it forever. Returns the passes it took.

#include <QAbstractEventDispatcher>

namespace bench {

inline int RunUntilIdle()
{
    QAbstractEventDispatcher* Loop = QAbstractEventDispatcher::instance();
    int Passes = 0;
    while (Passes < 20 && Loop->processEvents(QEventLoop::AllEvents))
        ++Passes;
    return Passes;
}

}  // namespace bench
