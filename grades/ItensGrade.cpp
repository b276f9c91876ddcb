/*
 * Deletes a subject's curriculum row and, if asked, its grade rows within one transaction.
 */
#include "ItensGrade.h"

#include "DadosNotas.h"
#include "Transacao.h"

bool RetiraDisciplinaDaGrade(const QSqlDatabase &db, int ano, const QString &turma, int item,
                             const QString &disciplina, bool apagaNotas, QString *erro)
{
    Transacao transacao(db);
    if (!transacao.ok()) {
        *erro = transacao.erro();
        return false;
    }
    // The grades are touched only once the curriculum row is gone; either failure returns before
    // the commit.
    if (!DadosNotas::apagaItemGrade(db, item, turma, erro)
        || (apagaNotas && !DadosNotas::apagaNotasDaDisciplina(db, ano, turma, disciplina, erro)))
        return false;
    if (!transacao.commit()) {
        *erro = transacao.erro();
        return false;
    }
    return true;
}
