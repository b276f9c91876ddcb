#include "ItensGrade.h"

#include "DadosNotas.h"
#include "TransacaoNotas.h"

bool RetiraDisciplinaDaGrade(const QSqlDatabase &db, int ano, const QString &turma, int item,
                             const QString &disciplina, bool apagaNotas, QString *erro)
{
    TransacaoNotas transacao(db);
    if (!transacao.iniciada()) {
        *erro = transacao.erro();
        return false;
    }
    if (!DadosNotas::apagaItemGrade(db, item, turma, erro)
        || (apagaNotas && !DadosNotas::apagaNotasDaDisciplina(db, ano, turma, disciplina, erro)))
        return false;
    if (!transacao.confirma()) {
        *erro = transacao.erro();
        return false;
    }
    return true;
}
