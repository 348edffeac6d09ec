/*
 * Builds a label that lets clicks through and takes no focus, whichever constructor runs.
 */
#include "desktop/adapters/staticlabel.h"

StaticLabel::StaticLabel(QWidget* parent)
    : StaticLabel(QString(), parent)
{}

StaticLabel::StaticLabel(const QString& Text, QWidget* parent)
    : QLabel(Text, parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}
