#pragma once

#include <QPushButton>

// A push button that Return and Enter click while it has the keyboard focus, as a
// focused button does on Windows. It never becomes a default button: without the
// focus it leaves both keys alone. Held keys click once, as Space does.
class KeyClickButton final : public QPushButton {
public:
    explicit KeyClickButton(const QString& Text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
};
