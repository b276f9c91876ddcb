#pragma once
#include "ModuloDados.h"

// Data module of its subsystem; its datasets are added by the windows' features that own them.
class TDm_Transf : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Transf(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr)
        : ModuloDados(QStringLiteral("Dm_Transf"), conexao, pai)
    {
    }
};

extern TDm_Transf *Dm_Transf;
