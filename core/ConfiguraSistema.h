#pragma once
#include "Janela.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class TAlteraCodigoAluno;
class TRegistraNotasDiagnostico;
class TXDBDateEdit;

// The administrator's settings window: the working year's settings row and the copies of its
// thresholds and period dates kept in the school record, web addresses, mail settings, code
// counters, backup folder, skin and background picture, the responsibility term, and two tools
// (student-code change, remote-teaching marks into the grade book). The rows are written when
// the window closes; a write the server refuses is shown and keeps the window open as it was.
class TF_ConfiguraSistema : public TJanela
{
    Q_OBJECT
public:
    explicit TF_ConfiguraSistema(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_ConfiguraSistema() override;

    // Edits by the column they show (tempresa, tconf, tseg or the year row).
    QLineEdit *edit(const QString &coluna) const { return m_edits.value(coluna); }
    TXDBDateEdit *data(const QString &coluna) const { return m_datas.value(coluna); }
    QAbstractButton *botaoLimpa(const QString &coluna) const { return m_limpa.value(coluna); }

    QTabWidget *PageControl1 = nullptr;
    QButtonGroup *RadioGroupModalidade = nullptr; // "3", "4", "5"
    QCheckBox *CheckRemoto = nullptr;             // "Atividades remotas"
    QButtonGroup *RadioGroupFaltas = nullptr;     // "G", "C"
    QLabel *LabelImagem = nullptr;
    QLabel *Image1 = nullptr;
    QListWidget *FileListBox1 = nullptr; // pictures
    QLabel *LabelSkin = nullptr;
    QListWidget *FileListBox2 = nullptr; // skins
    QTextEdit *Termo = nullptr;
    // The two tools of the "Utilitário" tab.
    TAlteraCodigoAluno *AlteraCodigo = nullptr;
    TRegistraNotasDiagnostico *NotasDiagnostico = nullptr;
    QPushButton *BtFechar = nullptr;

    // Skin and picture lists.
    void EscolheSkin(const QString &arquivo);
    void EscolheImagem(const QString &arquivo);
    static QString PastaSkins();

    bool Grava(QString *erro);
    void done(int r) override;

protected:
    void aoMostrar() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *montaGerais();
    QWidget *montaImagens();
    QWidget *montaSkins();
    QWidget *montaTermo();
    QWidget *montaUtilitario();
    void carrega();
    void listaArquivos();
    void saiuDoAno(const QString &coluna);
    QVariantMap valoresEmpresa() const;
    QVariantMap valoresConf() const;
    QVariantMap valoresSeg() const;
    QVariantMap valoresAno() const;
    QVariant valorEdit(const QString &coluna) const;
    void apos(QWidget *w, std::function<void()> f);

    bool m_lido = false;    // the rows were read: closing writes them
    bool m_gravado = false;
    int m_ano = 0;
    QString m_pastaImagens;
    QVariantMap m_empresa, m_conf, m_seg, m_anoLido;
    QVariant m_codigoEmpresa;
    QString m_termoLido;
    QSet<QString> m_copiaEmpresa; // year columns left since the window opened
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, TXDBDateEdit *> m_datas;
    QHash<QString, QAbstractButton *> m_limpa;
    QHash<QObject *, std::function<void()>> m_aoSair;
};

extern TF_ConfiguraSistema *F_ConfiguraSistema;
