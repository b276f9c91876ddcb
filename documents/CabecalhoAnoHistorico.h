#pragma once
#include "DadosHistorico.h"
#include "Janela.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Histórico escolar": the header of one series year of the transcript (school, city, state,
// year, school days, result), edited in the buffer the transcript editor hands it. The buffer
// changes only on "OK", and only when the year and the school days are whole numbers; the
// title says the course ('tipoEnsino' "F" regular, else adult education).
class TF_Historico1A : public TJanela
{
    Q_OBJECT
public:
    TF_Historico1A(DadosHistorico::Cabecalho &cabecalho, const QString &tipoEnsino, QWidget *pai = nullptr,
                   const QString &conexao = TJanela::conexaoPrograma());

    void BitBtn2Click();   // "OK"
    void BitBtn1Click();   // "Cancelar"

    QLabel *Panel2 = nullptr;
    QLineEdit *Edit1 = nullptr;   // Estabelecimento
    QLineEdit *Edit2 = nullptr;   // Cidade
    QLineEdit *Edit5 = nullptr;   // Estado
    QLineEdit *Edit3 = nullptr;   // Ano
    QLineEdit *Edit4 = nullptr;   // Dias Letivos
    TGrupoOpcoes *RadioGroup1 = nullptr;   // Resultado
    QPushButton *BitBtn2 = nullptr, *BitBtn1 = nullptr;

protected:
    void aoMostrar() override;

private:
    DadosHistorico::Cabecalho &m_cab;
    QString m_tipoEnsino;
};
