#include "desktop/adapters/steptimer.h"

StepTimer::StepTimer(QObject* parent)
    : QObject(parent)
    , m_Timer(this)
{
    // A coarse timer may run out 5 % of the interval early or late; steps
    // should keep an even pace.
    m_Timer.setTimerType(Qt::PreciseTimer);
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &StepTimer::Tick);
}

void StepTimer::ArmIn(std::optional<int> Ms)
{
    if (Ms)
        m_Timer.start(std::max(0, *Ms));
    else
        m_Timer.stop();
}

bool StepTimer::Armed() const
{
    return m_Timer.isActive();
}

Qt::TimerType StepTimer::TimerType() const
{
    return m_Timer.timerType();
}
