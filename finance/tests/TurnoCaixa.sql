-- One shift of register 1 on 10/05/2024, 08:00 to 18:00, opened by operator 7 (maria) and
-- closed by operator 8 (joao), as the shift reports' tests read it. Loaded over the cash-register
-- fixture (registers 1 to 3, operators 7 and 8, payment types 01 Dinheiro, 03 Cartão de Crédito
-- and 04 Cartão de Débito, accounts 1.2 supply, 2.1 withdrawal, 2.3 reversal, 1.3 count surplus,
-- 2.4 count shortage). Every cash-book row is cash (01) unless it says otherwise.
--
--   sale 1   150,00 paid in cash at 09:00 (seller 30; Arroz, Feijão and one Instalação)
--   sale 2   3 x 100,00 on card 03, open (seller 31; Arroz and a Panela)
--   sale 3    40,00 paid in cash at 11:00, cancelled with its movement and reversed at 11:30
--   sale 4    80,00 of a service document paid on 04 at 13:00 (no seller; two Instalação)
--   account 7 of last month (200,00) received at 15:30 as 190,00 with 10,00 discount
--   account 8 a payment of 25,00 with the customer's balance ("[PgCred]", "Pagamento C/Saldo")
--   supply 50,00 (08:30), expense 30,00 (12:00), withdrawal 120,00 (17:00)
--   count surplus 5,00 with a reason (18:00)
--   returns of sale 1: 20,00 at 16:30 and 15,00 with status "E" at 16:45

INSERT INTO pessoas (idPessoa, razaoSocial, nomeFantasia, tpVendedor, tpFuncionario, tpTransportador) VALUES
  (20, 'Ana Souza', 'Ana', 'N', 'N', 'N'),
  (21, 'Bruno Lima', 'Bruno', 'N', 'N', 'N'),
  (22, 'Carla Dias', 'Carla', 'N', 'N', 'N'),
  (23, 'Davi Rocha', 'Davi', 'N', 'N', 'N'),
  (30, 'Pedro Alves', 'Pedro', 'S', 'S', 'N'),
  (31, 'Rita Gomes', 'Rita', 'S', 'S', 'N'),
  (32, 'Zé Entregas', 'Zé', 'N', 'S', 'S');

INSERT INTO entrada_operadores (idEntradaOperador, idCaixa, idOprAbertura, dtHrEntrada, idOprFechamento, dtHrSaida) VALUES
  (1, 1, 7, '2024-05-10 08:00:00', 8, '2024-05-10 18:00:00');

INSERT INTO qmc (idQmc, codMesaConta, tipo) VALUES (1, '12', 0), (2, '7', 1);

INSERT INTO vendas (idVenda, dtVenda, hrVenda, tipo, status, idCliente, idVendedor, razaoSocial, vTotal, idQmc) VALUES
  (1, '2024-05-10', '09:00:00', 'PRE', 'F', 20, 30, 'Ana Souza', 150, 1),
  (2, '2024-05-10', '10:00:00', 'PRE', 'F', 21, 31, 'Bruno Lima', 300, NULL),
  (3, '2024-05-10', '11:00:00', 'PRE', 'C', 22, 30, 'Carla Dias', 40, 2),
  (4, '2024-05-10', '13:00:00', 'PRE', 'F', 20, NULL, 'Ana Souza', 80, NULL);

-- Sale 1's Feijão came from table 7 (sale 3) before that sale was cancelled.
INSERT INTO itens_vendas (idVendaItem, idVenda, idItem, idProduto, idVendedor, nome, tipo, qtde, valUn, vSubTotal, vTotal,
                          cancelado, transferido, idVendaOrigem) VALUES
  (1, 1, 1, 1001, 30, 'Arroz 5kg', 'P', 3, 30, 90, 90, 'N', 'N', 0),
  (2, 1, 2, 1002, 30, 'Feijão 1kg', 'P', 2, 10, 20, 20, 'N', 'N', 3),
  (3, 1, 3, 2001, 30, 'Instalação', 'S', 1, 40, 40, 40, 'N', 'N', 0),
  (4, 2, 1, 1001, 31, 'Arroz 5kg', 'P', 2, 30, 60, 60, 'N', 'N', 0),
  (5, 2, 2, 1003, 31, 'Panela de pressão', 'P', 1, 240, 240, 240, 'N', 'N', 0),
  (6, 3, 1, 1002, 30, 'Feijão 1kg', 'P', 4, 10, 40, 40, 'N', 'N', 0),
  (7, 4, 1, 2001, NULL, 'Instalação', 'S', 2, 40, 80, 80, 'N', 'N', 0);

INSERT INTO movimentacao (idMovimentacao, idVenda, tpNota, stMov, dtEmissao, hrEmissao, nomePessoa) VALUES
  (101, 1, 'NFCe', 'E', '2024-05-10', '09:00:00', 'Ana Souza'),
  (102, 2, 'NFCe', 'E', '2024-05-10', '10:00:00', 'Bruno Lima'),
  (103, 3, 'NFCe', 'C', '2024-05-10', '11:00:00', 'Carla Dias');

INSERT INTO servicos (idServico, idVenda, cancelado, modoServ) VALUES (201, 4, 'N', 'S');

-- The accounts of one origin agree in every column the reports read.
INSERT INTO contas (idConta, tpOrigem, idOrigem, tipo, status, idPessoa, parcela, qtdeParcelas, historico, codContasCaixa,
                    caixaLancamento, idCaixa, dtLancamento, dtVencimento, valor, valDesconto, caixaBaixa, idCaixaBaixa,
                    dtBaixa, valBaixa, codTipoPg, codTipoPgLanc) VALUES
  (1, 'MOV', 101, 'C', 'P', 20, 1, 1, 'Venda 1', '1.1', 7, 1, '2024-05-10 09:00:00', '2024-05-10', 150, 0, 7, 1,
   '2024-05-10 09:00:00', 150, '01', '01'),
  (2, 'MOV', 102, 'C', 'A', 21, 1, 3, 'Venda 2', '1.1', 7, 1, '2024-05-10 10:00:00', '2024-06-10', 100, 0, NULL, NULL,
   NULL, 0, '03', '03'),
  (3, 'MOV', 102, 'C', 'A', 21, 2, 3, 'Venda 2', '1.1', 7, 1, '2024-05-10 10:00:00', '2024-07-10', 100, 0, NULL, NULL,
   NULL, 0, '03', '03'),
  (4, 'MOV', 102, 'C', 'A', 21, 3, 3, 'Venda 2', '1.1', 7, 1, '2024-05-10 10:00:00', '2024-08-10', 100, 0, NULL, NULL,
   NULL, 0, '03', '03'),
  (5, 'MOV', 103, 'C', 'C', 22, 1, 1, 'Venda 3', '1.1', 7, 1, '2024-05-10 11:00:00', '2024-05-10', 40, 0, 7, 1,
   '2024-05-10 11:00:00', 40, '01', '01'),
  (6, 'SER', 201, 'C', 'P', 20, 1, 1, 'Serviço 201', '1.1', 7, 1, '2024-05-10 13:00:00', '2024-05-10', 80, 0, 7, 1,
   '2024-05-10 13:00:00', 80, '04', '04'),
  (7, '-', 0, 'C', 'P', 22, 1, 1, 'Crediário', '1.1', 7, 1, '2024-04-10 10:00:00', '2024-05-10', 200, 10, 8, 1,
   '2024-05-10 15:30:00', 190, '01', '01'),
  (8, 'CON', 0, 'C', 'P', 23, 1, 1, '[PgCred] Consumo', '1.1', 7, 1, '2024-05-10 14:00:00', '2024-05-10', 25, 0, 7, 1,
   '2024-05-10 14:00:00', 25, '01', '01');

INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, dtCadastro, tipo, valor, historico, codContasCaixa, caixa, idCaixa,
                         docGerador, codTipoPg) VALUES
  (1, '2024-05-10 08:30:00', '2024-05-10 08:30:00', 'C', 50, 'Suprimento do caixa - Origem [3]', '1.2', 7, 1, NULL, '01'),
  (2, '2024-05-10 09:00:00', '2024-05-10 09:00:00', 'C', 150, 'Venda 1', '1.1', 7, 1, '1', '01'),
  (3, '2024-05-10 11:00:00', '2024-05-10 11:00:00', 'C', 40, 'Venda 3', '1.1', 7, 1, '5', '01'),
  (4, '2024-05-10 11:30:00', '2024-05-10 11:30:00', 'D', 40, 'ESTORNO: Venda 3', '2.3', 7, 1, '5', '01'),
  (5, '2024-05-10 12:00:00', '2024-05-10 12:00:00', 'D', 30, 'Material de limpeza', '2.2', 7, 1, NULL, '01'),
  (6, '2024-05-10 13:00:00', '2024-05-10 13:00:00', 'C', 80, 'Serviço 201', '1.1', 7, 1, '6', '04'),
  (7, '2024-05-10 14:00:00', '2024-05-10 14:00:00', 'C', 25, '[PgCred] Consumo', '1.1', 7, 1, '8', '01'),
  (8, '2024-05-10 14:00:00', '2024-05-10 14:00:00', 'D', 25, 'Pagamento C/Saldo Conta: 8 valor: R$25,00', '1.1', 7, 1,
   '8', '01'),
  (9, '2024-05-10 15:30:00', '2024-05-10 15:30:00', 'C', 190, 'Crediário', '1.1', 8, 1, '7', '01'),
  (10, '2024-05-10 17:00:00', '2024-05-10 17:00:00', 'D', 120, 'Sangria do caixa - Destino [3]', '2.1', 8, 1, NULL, '01'),
  (11, '2024-05-10 18:00:00', '2024-05-10 18:00:00', 'C', 5, 'Batimento Caixa: SOBRA DE TROCO', '1.3', 8, 1, NULL, '01');

INSERT INTO troca (idMovOrigem, dhTroca, qtde, valUn, status) VALUES
  (101, '2024-05-10 16:30:00', 2, 10, 'A'),
  (101, '2024-05-10 16:45:00', 1, 15, 'E');

-- What the restaurant and fuel-station editions add.
INSERT INTO comissoes (idComissao, idVendedor, idConta, status, vValor) VALUES
  (1, 30, 1, 'A', 7.5), (2, 31, 2, 'A', 15), (3, 32, 1, 'A', 5), (4, 30, 5, 'A', 2);
INSERT INTO abastecimentos (idVenda, idFrentista, vTotal, status) VALUES (1, NULL, 150, 'E'), (2, 32, 300, 'E');
INSERT INTO encerrantes (idEntradaOperador, idBico, encerranteInicial, encerranteFinal) VALUES
  (1, 1, 1000, 1250.5), (1, 2, 532.125, 540);
INSERT INTO produtos (idProduto, nome, status, valVenda) VALUES
  (1001, 'Arroz 5kg', 'A', 30), (1002, 'Feijão 1kg', 'A', 10), (1003, 'Panela de pressão', 'I', 240),
  (2001, 'Instalação', 'A', 40);
INSERT INTO produtos_estoque (idProduto, estoque) VALUES (1001, 45), (1002, 120.5), (1003, 3), (2001, 0);

INSERT INTO id_contador (tabela, ultimo) VALUES
  ('entrada_operadores', 1), ('contas', 8), ('livro_caixa', 11), ('comissoes', 4)
  ON DUPLICATE KEY UPDATE ultimo = GREATEST(ultimo, VALUES(ultimo));
