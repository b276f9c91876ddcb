#pragma once
#include "ModuloDados.h"

// Data module of the transcript: the transcript rows (THistorico1), physical education
// (tEducacaoFisica), the transfer record and its subject marks (TTransferencia,
// TItensTransferencia), read by the transcript print, and three cursors on the enrolment,
// grade-book and result tables (TMatriculados, TNota, TResultado). Opened at start with the
// other modules' tables; opening reads no rows.
class TDm_Historico : public ModuloDados
{
    Q_OBJECT
public:
    explicit TDm_Historico(const QString &conexao = QStringLiteral("ADConnection"), QObject *pai = nullptr);

    Tabela *THistorico1, *tEducacaoFisica, *TTransferencia, *TItensTransferencia;
    Tabela *TMatriculados, *TNota, *TResultado;
};

extern TDm_Historico *Dm_Historico;
