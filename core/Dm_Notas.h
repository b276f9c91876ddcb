#pragma once
#include "ModuloDados.h"

// Data module of its subsystem; its datasets are added by the windows' features that own them.
class TDm_Notas : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Notas(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr)
        : ModuloDados(QStringLiteral("Dm_Notas"), conexao, pai)
    {
    }
};

extern TDm_Notas *Dm_Notas;
