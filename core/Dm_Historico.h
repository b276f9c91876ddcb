#pragma once
#include "ModuloDados.h"

// Data module of its subsystem; its datasets are added by the windows' features that own them.
class TDm_Historico : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Historico(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr)
        : ModuloDados(QStringLiteral("Dm_Historico"), conexao, pai)
    {
    }
};

extern TDm_Historico *Dm_Historico;
