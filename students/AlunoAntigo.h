#pragma once
#include "Cadastro.h"

#include <QHash>

class QComboBox;
class TLinhaFoto;
class TPesquisaAlunos;

// "Cadastramento de Alunos Antigos": the register of former students (tantigos_alunos) over
// Dm_Base.TAlunoAntigo, with three inner tabs, the photo and a search of its own on the list.
// The code is drawn from tconf.UltimoAntigo when "Novo" is pressed. The list's search and a
// delete put the register on the list's first student. Closing saves a pending change through
// Gravar's checks (a refused save keeps the window open).
class TF_AlunoAntigo : public TF_Cadastro
{
    Q_OBJECT
public:
    explicit TF_AlunoAntigo(QWidget *pai = nullptr);

    void Grade1DblClick() override;
    // The register on the list's first student (by code).
    void PrimeiroDaLista();

    QWidget *campo(const QString &coluna) const { return m_campos.value(coluna); }

    QGroupBox *Grupo2 = nullptr, *Grupo5 = nullptr;
    QLineEdit *EditNome = nullptr;
    QComboBox *ComboSerie = nullptr;   // "Série/Ano"
    TLinhaFoto *LinhaFoto = nullptr;
    QLineEdit *Edit2 = nullptr;        // the list's search
    TPesquisaAlunos *Lista = nullptr;

protected:
    void novoRegistro() override;
    QString perguntaExclusao() override;
    void aoMostrar() override;
    bool eventFilter(QObject *alvo, QEvent *e) override;

private:
    QHash<QString, QWidget *> m_campos;
};
