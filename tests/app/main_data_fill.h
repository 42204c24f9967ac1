#pragma once
// The progress window's main data as a user types them for a worked
// project: both signers with their birth dates, the agency, the SPMK date and
// the project's days. Saving ("Simpan") is left to the test.
#include <QDate>
#include <QString>

#include "progress/main_data_window.h"

inline void FillMainData(const QDate& spmk, const QString& days) {
    Form27->Edit5->setText(QStringLiteral("Andi"));
    Form27->Edit7->setText(QStringLiteral("19700101"));
    Form27->Edit8->setText(QStringLiteral("Joko"));
    Form27->Edit4->setText(QStringLiteral("Budi"));
    Form27->Edit6->setText(QStringLiteral("19710101"));
    Form27->Edit10->setText(QStringLiteral("Dinas PU"));
    Form27->DateEdit2->setDate(spmk);
    Form27->Edit9->setText(days);
}
