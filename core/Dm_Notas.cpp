/*
 * Builds the grade-book datasets, with two cursors over the same table that differ in row order
 * and edit message.
 */
#include "Dm_Notas.h"

TDm_Notas *Dm_Notas = nullptr;

TDm_Notas::TDm_Notas(const QString &conexao, QObject *pai) : ModuloDados(QStringLiteral("Dm_Notas"), conexao, pai)
{
    TNota = tabela(QStringLiteral("TNota"), QStringLiteral("tnota"), QStringLiteral("Sequencia"));
    // Overwrites the refusal text through the reference; TNota1 has no such handler.
    TNota->OnEditError = [](Dataset &, QString &mensagem) {
        mensagem = QStringLiteral("Impossivel Editar o Registro atual.");
    };
    TNota1 = tabela(QStringLiteral("TNota1"), QStringLiteral("tnota"), QStringLiteral("Ano;Aluno;Diciplina"));
    QryNotasAluno = consulta(QStringLiteral("QryNotasAluno"), QStringLiteral("Select * From tnota"));
}
