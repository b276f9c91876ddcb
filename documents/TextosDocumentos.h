#pragma once
#include <QString>

// The result texts of the transcript and the school documents, written once.
namespace TextosDocumentos {

// Result of a transcript year, as the year header stores it (12 characters at most)
inline const QString AprovadoHistorico = QStringLiteral("Aprovado(a)");
inline const QString ReprovadoHistorico = QStringLiteral("Reprovado(a)");
inline const QString EmCursoHistorico = QStringLiteral("Em curso");

// Cells of the minutes of results per period: a subject not taken or without a mark, an
// exempt subject
inline const QString NaoCursada = QStringLiteral("N/C");
inline const QString Dispensada = QStringLiteral("DIS");

} // namespace TextosDocumentos
