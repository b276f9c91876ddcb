#pragma once
#include "Relatorio.h"

#include <memory>

class QSqlDatabase;

// The printed receipt: two identical copies on one page, each with the school's name, address
// and phone, "RECIBO", the amount, the receipt's text, the place and date and the signer under
// the signature line. Items of the first copy end in "1", of the second in "2".
namespace TF_Recibo1 {

struct Dados
{
    QString valor;      // the amount as the window shows it
    QString texto;      // the receipt's text
    QString data;       // dd/mm/yyyy
    QString assinante;  // who signs
};

// The school's lines come from the first row of tempresa on db.
std::unique_ptr<Relatorio> Recibo(const QSqlDatabase &db, const Dados &dados);

} // namespace TF_Recibo1
