#pragma once
#include "ModuloDados.h"

// Data module of its subsystem; its datasets are added by the windows' features that own them.
// Grade book: TNota (entry grids, order Sequencia), TNota1 (stored columns, order
// Ano;Aluno;Diciplina), QryNotasAluno (prints; text replaced by each caller). Their calculated
// fields are installed by the grade subsystem as the module is made.
class TDm_Notas : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Notas(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr);

    Tabela *TNota, *TNota1;
    ConsultaSql *QryNotasAluno;
};

extern TDm_Notas *Dm_Notas;
