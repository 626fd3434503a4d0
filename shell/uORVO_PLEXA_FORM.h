#pragma once

#include <QMainWindow>

// The program's main window.
class TORVO_PLEXA_FORM : public QMainWindow {
    Q_OBJECT
public:
    explicit TORVO_PLEXA_FORM(QWidget* parent = nullptr);
};
