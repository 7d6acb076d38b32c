-- The fiscal series of the demo: series 1 of each electronic document, no number handed out yet.
INSERT INTO aidfs (idAidf, AIDF, especie, serie, ultimoNumero, numFinal) VALUES
  (1, 'NF-e', 'NFe', '1', NULL, 999999999),
  (2, 'NFC-e', 'NFCe', '1', NULL, 999999999),
  (3, 'CF-e SAT', 'CFe', '1', NULL, 999999999);
