#pragma once

#include <QObject>
#include <QTimer>

// The lesson's step timer: a periodic timer switched by an Enabled flag.
// Unlike QTimer::start(), enabling a timer that already runs keeps its current
// interval going instead of restarting it, so a repeated "Auto" does not delay the
// next step.
class StepTimer final : public QObject {
    Q_OBJECT

public:
    explicit StepTimer(QObject* parent = nullptr);

    // Changing the interval of a running timer restarts the interval with the new
    // length; setting the same value again changes nothing.
    void SetInterval(int Ms);
    int Interval() const;
    Qt::TimerType TimerType() const;

    bool Enabled() const;
    // Only a change of state acts: false -> true starts a full interval,
    // true -> false stops the timer and drops any tick not yet delivered.
    void SetEnabled(bool On);

signals:
    // Once per interval while enabled, on the GUI thread from the event loop.
    void Tick();

private:
    void OnTimeout();

    QTimer m_Timer;
    bool m_Enabled = false;
};
