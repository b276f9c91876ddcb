#pragma once
#include "Relatorio.h"

#include <QSqlDatabase>
#include <memory>

// The letterhead pages of the class diary (A4 portrait): one page per school record, holding only
// the school's letterhead picture [ppDBImage15] stretched across the page width, with a line
// under it; the rest of the page is blank.
namespace TimbradoDiario {

enum class Papel {
    Timbrado, // "Papel Timbrado": the picture timbre
    Eja,      // "Timbrado Eja": the picture timbre2
};

// The pages of the school records. Null (with *erro) when the school record cannot be read.
std::unique_ptr<Relatorio> Timbrado(const QSqlDatabase &db, Papel papel, QString *erro = nullptr);

} // namespace TimbradoDiario
