#pragma once
// The printer canvas: what printed documents use of a printer.
// (Placeholder interface; the printing work fills it in.)
#include <memory>

class QWidget;

class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;
};

// The Qt print dialog; the chosen printer as a canvas, or nullptr.
std::unique_ptr<PrintCanvas> chooseQtPrinter(QWidget* parent);
