#pragma once
#include "Janela.h"

#include <memory>

class QPushButton;
class Relatorio;
class TXDBDateEdit;

// "Relatório de Atestados Médicos": the students' certificates starting in a period, one line
// each with the student's class of the working year, printed in `Relato`.
class TF_ListAtestados : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ListAtestados(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_ListAtestados() override;

    // The print of the period; null after the message ("Informe o período!", or the database's).
    std::unique_ptr<Relatorio> FiltraAtestados();
    void BitBtn1Click();

    TXDBDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BtSair = nullptr;
};

extern TF_ListAtestados *F_ListAtestados;

// `Relato` (A4 landscape, no school header): on every page "RELAÇÃO DE ATESTADOS" [lbTitulo],
// the page and page count [lbPagina], the period [ppLabel2] and the captions "ALUNO(A)",
// "CÓDIGO", "TURMA", "DATA", "Nº DIAS", "DT RETORNO", "DESCRIÇÃO" [cab_<field>]; a line per
// certificate: nome, aluno, turma, data, dias, dataretorno, descricao (the rows of
// DadosAtestados::doPeriodo). Without rows the header prints alone.
std::unique_ptr<Relatorio> RelacaoAtestados(const QString &periodo, const QList<QVariantMap> &atestados);
