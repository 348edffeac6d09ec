#include "desktop/adapters/dialogframe.h"

#include <QWidget>

void ApplyFixedDialogFrame(QWidget* Window, const QSize& ClientSize)
{
    // CustomizeWindowHint stops Qt from adding the default minimise and maximise buttons.
    Window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                           | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    Window->setFixedSize(ClientSize);
}
