#pragma once

#include <QSize>

class QWidget;

// Makes Window a fixed-size top-level window of ClientSize with a title bar, close
// button and system menu, no minimise or maximise button, and its own task-bar
// entry. It is a plain Qt::Window: X11 treats a Qt::Dialog as a transient of a
// hidden leader window, which loses the task-bar entry.
void ApplyFixedDialogFrame(QWidget* Window, const QSize& ClientSize);
