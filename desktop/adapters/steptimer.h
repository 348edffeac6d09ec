#pragma once

#include <QObject>
#include <QTimer>

#include <optional>

// The window's timer for Auto: one tick, when the lesson says its next step is
// due. Arming it again replaces the tick under way; stopping it drops a tick
// not yet delivered, even one whose time has come while another handler ran.
// When a step is due, and what a late tick does, is the lesson's to decide.
class StepTimer final : public QObject {
    Q_OBJECT

public:
    explicit StepTimer(QObject* parent = nullptr);

    // A tick in Ms milliseconds; none: stopped.
    void ArmIn(std::optional<int> Ms);
    bool Armed() const;
    Qt::TimerType TimerType() const;

signals:
    // On the GUI thread, from the event loop.
    void Tick();

private:
    QTimer m_Timer;
};
