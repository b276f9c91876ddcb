#pragma once
#include "Janela.h"

#include <QList>
#include <QVariantMap>
#include <memory>

class QRadioButton;
class QSpinBox;
class QToolButton;
class Relatorio;

// The students enrolled in a year (optionally in one class), each with the latest status row
// of that year: its text ("Transferido(a)", "Concluínte", ...), date and observation. The
// class box always names the class the list is made for: a search closed without a choice
// leaves both as they were.
class Tf_RelacaoTransf : public TJanela
{
    Q_OBJECT
public:
    explicit Tf_RelacaoTransf(QWidget *pai = nullptr, const QString &conexao = QStringLiteral("ADConnection"));

    // The list of the year and class shown, in the chosen order (rows: ano, aluno, nome, data,
    // ativo, observa, turma). *ok false when the read failed.
    QList<QVariantMap> MontarRelacaoSituacao(bool *ok = nullptr);
    void BtPesquisaTurmaClick();
    void BtTodasClick();
    void BtVisualizarClick();

    // The class filter (empty: every class).
    QString turmaFiltro() const { return m_turma; }

    QSpinBox *SpAno = nullptr;            // "Ano"
    QLineEdit *EdTurma = nullptr;         // "Turma", read-only
    QToolButton *BtPesquisaTurma = nullptr, *BtTodas = nullptr;
    QRadioButton *RbCodigo = nullptr, *RbAluno = nullptr;   // "Selecione a Ordem"
    QPushButton *BtVisualizar = nullptr, *BtFecha = nullptr;

protected:
    void aoMostrar() override;

private:
    QString m_turma;
};

// The printed list of the rows of MontarRelacaoSituacao for the year.
std::unique_ptr<Relatorio> RelacaoSituacaoAlunos(const QSqlDatabase &db, const QList<QVariantMap> &linhas, int ano);
