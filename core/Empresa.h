#pragma once
#include "Janela.h"

#include <QHash>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TXDBDateEdit;

// Photo folder of the run: tempresa.CaminhoFotos, or the folder "imagens" under the program
// folder when that column is empty (or there is no school record).
QString PastaFotosEscola(const QString &conexao);

// The school record (first row of tempresa): identity, report header lines, signers and the
// pictures every print uses. Modal; the row is written when the window closes, and a write
// that the server refuses is shown and keeps the window open with what the user typed.
class TF_Empresa1 : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Empresa1(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());
    ~TF_Empresa1() override;

    // Largest picture file accepted for a column, and the message when a file is larger.
    static qint64 LimiteImagem(const QString &coluna);
    static QString MensagemLimite(const QString &coluna);
    static QStringList ColunasImagem();

    // Loads a picture file into a picture column (the steps after the file dialog).
    // False when nothing was stored (too large or unreadable; the message was shown).
    bool CarregaImagem(const QString &coluna, const QString &arquivo);
    // The load button: the file dialog (in dirimagens when set), then CarregaImagem.
    void BotaoCarregaClick(const QString &coluna);
    void LimpaImagem(const QString &coluna);
    QByteArray Imagem(const QString &coluna) const { return m_imagens.value(coluna); }

    void BtFecharClick();
    // Writes the row; false (with the database's message in *erro) when the server refused.
    bool Grava(QString *erro);
    bool NovoRegistro() const { return !m_existe; }

    QSpinBox *RxSpinEdit1 = nullptr; // "Altura "
    QSpinBox *RxSpinEdit2 = nullptr; // "Largura"
    QLabel *DBImage1 = nullptr;      // "Logo esquerda"
    QLabel *DBImage2 = nullptr;      // "Logo direita:"
    QPushButton *BtFechar = nullptr;

    void done(int r) override;

protected:
    void aoMostrar() override;

private:
    void monta();
    void mostraImagem(const QString &coluna);
    void dimensionaPrevias();
    QVariantMap valores() const;

    bool m_existe = false;
    bool m_lido = false;    // the rows were read: closing writes them
    bool m_gravado = false;
    QVariant m_codigo;
    QVariantMap m_lidos;
    QHash<QString, QLineEdit *> m_textos;
    QHash<QString, TXDBDateEdit *> m_datas;
    QHash<QString, QLabel *> m_previas;
    QHash<QString, QByteArray> m_imagens;
};

extern TF_Empresa1 *F_Empresa1;
