#pragma once
#include "Cadastro.h"
#include "Janela.h"
#include "Relatorio.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TXDBLookUp;

// Register of the workshops (toficina): name, monitor (a teacher) and schedule; the code is
// drawn from the settings counter when a new workshop is saved. Students keep the code of a
// deleted workshop.
class TF_Oficinas : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_Oficinas(QWidget *pai = nullptr);

    QLineEdit *EditDescricao = nullptr;   // "Descrição"
    TXDBLookUp *LookMonitor = nullptr;    // "Monitor"
    QLineEdit *EditHorario = nullptr;     // "Horário"
};

// "Relação de alunos x oficinas": every student of the register with a workshop, enrolled or
// not, by workshop code and name; one workshop or all of them.
class TF_ListalunoOficina : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ListalunoOficina(QWidget *pai = nullptr);

    // The list of the workshop chosen (empty code: every workshop).
    static std::unique_ptr<Relatorio> Lista(const QSqlDatabase &db, const QString &oficina, const QString &nomeOficina,
                                            QString *erro = nullptr);

    void BtOficinaClick();
    void BtLimpaClick();
    // The preview; null after "Não existe Registros para serem exibidos." or a failed read.
    QPrintPreviewDialog *BtVisualizarClick();

    QLineEdit *EditOficina = nullptr;     // "Selecione a  Oficina" (read-only)
    QPushButton *BtOficina = nullptr, *BtLimpa = nullptr, *BtVisualizar = nullptr, *BtFechar = nullptr;

private:
    QString m_oficina;
};
