#pragma once
#include "Relatorio.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class QSqlDatabase;

// The common layout of the enrolled and not-enrolled lists ("Listagem"): code, name, class
// (the heading reads "Turma" only for the enrolled list, TipoListagem "M"), the student's
// birth date, location and documents from the register, and the enrolment date.
namespace TF_Listmatricula {

// The register columns each row of the list carries, for a query joined with taluno:
// cadastrado (null when the student is missing from the register), DataNasc, Localizacao,
// RG, ExpedidorRG, DataExpRG, CertidaoNascimento, LivroRegistro, FolhaRegistro.
extern const QString ColunasCadastro;

// Rows: codigo, aluno, turma, datamatricula and the register columns.
std::unique_ptr<Relatorio> Lista(const QSqlDatabase &db, const QString &titulo, const QList<QVariantMap> &linhas);

} // namespace TF_Listmatricula
