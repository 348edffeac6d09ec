#include "desktop/adapters/steptimer.h"

StepTimer::StepTimer(QObject* parent)
    : QObject(parent)
    , m_Timer(this)
{
    // CoarseTimer may drift by 5 % of the interval; steps should keep an even pace.
    m_Timer.setTimerType(Qt::PreciseTimer);
    m_Timer.setSingleShot(false);
    m_Timer.setInterval(1000);
    connect(&m_Timer, &QTimer::timeout, this, &StepTimer::OnTimeout);
}

void StepTimer::SetInterval(int Ms)
{
    // QTimer::setInterval restarts a running timer even for an unchanged value.
    if (Ms != m_Timer.interval())
        m_Timer.setInterval(Ms);
}

int StepTimer::Interval() const
{
    return m_Timer.interval();
}

Qt::TimerType StepTimer::TimerType() const
{
    return m_Timer.timerType();
}

bool StepTimer::Enabled() const
{
    return m_Enabled;
}

void StepTimer::SetEnabled(bool On)
{
    if (On == m_Enabled)
        return;
    m_Enabled = On;
    if (On)
        m_Timer.start();
    else
        m_Timer.stop();
}

void StepTimer::OnTimeout()
{
    // QTimer::stop() already suppresses pending timeouts; the flag keeps that true
    // even if a timeout was queued before the stop.
    if (m_Enabled)
        emit Tick();
}
