#pragma once
#include <QSqlDatabase>
#include <QString>

// The code with which a family reads the student's report card on line (taluno.validacao):
// 8 characters of an alphabet without look-alike characters (no 0/O, 1/I), drawn from the
// system's secure random generator. It is never derived from the student's data.
QString NovoCodigoValidacao();

// Gives every student without an access code a new one (in statements of 500 students); a code
// written meanwhile elsewhere is kept. False with the database's message on failure.
bool PreencheValidacoes(const QSqlDatabase &db, QString *erro = nullptr);
