#pragma once
#include "BoletimAluno.h"
#include "Janela.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

// "Impressão de Boletim Escolar": picks a student of the working year and prints the
// student's report card (TF_RNota1) with the year result, signed by the secretary and the
// director or vice-director.
class TF_Boletim : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Boletim(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // Fills the student list from the filters.
    void PreencheLista();
    // "Imprimir Boletim" (also a double click in the list).
    void BtImprimirClick();
    // Fills the memory table for the list's current student.
    void MontaBoletimAluno();
    // "fecha" of the approval panel: the approval text of the option chosen, then the print.
    void BtFechaAprovacaoClick();

    // The memory table and the result of the last print.
    const QList<QVariantMap> &TblNotasAluno() const { return m_boletim.linhas; }
    const QString &Situacao() const { return m_situacao; }

    // top panel
    QLineEdit *EdAluno = nullptr;
    QCheckBox *CkFinal = nullptr;          // hint "Assinale se boletim final"
    QCheckBox *CkAssinatura = nullptr;     // "Assinatura digital"
    QRadioButton *RbDiretor = nullptr;     // "Diretor(a)"
    QRadioButton *RbVice = nullptr;        // "Vice-diretor(a)"
    QPushButton *BtImprimir = nullptr;     // "Imprimir Boletim"
    // the student list
    QTableView *Grade = nullptr;
    // bottom panel
    QLineEdit *EdFiltro = nullptr;         // "Aluno para filtrar"
    QComboBox *CbTurma = nullptr;          // "Selecione a turma para filtrar"
    QPushButton *BtLimpaTurma = nullptr;
    QLineEdit *EdMedia = nullptr, *EdProvaFinal = nullptr, *EdFrequencia = nullptr, *EdDias = nullptr;
    QPushButton *BtSair = nullptr;
    // approval panel of the "CORR" classes
    QGroupBox *PnAprovacao = nullptr;
    QLabel *LbTurmaAprovacao = nullptr;
    QButtonGroup *OpcoesAprovacao = nullptr;
    QPushButton *BtFechaAprovacao = nullptr; // "fecha"

protected:
    void aoMostrar() override;

private:
    void mostraLimites();
    void linhaAtual();
    void continuaImpressao();
    QString alunoDaGrade() const;

    QStandardItemModel *m_modelo = nullptr;
    BoletimAluno m_boletim;
    QString m_situacao;
    QChar m_assinante = u'D';
    ParametrosNotas m_parametros;
    bool m_imprimindo = false;
};
