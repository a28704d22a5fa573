// Callable functions of the local test back-end. Deterministic, so tests can
// predict every reply; the account documents they write are what the
// application reads.
const crypto = require("crypto");
const functions = require("firebase-functions/v1");
const admin = require("firebase-admin");
const { FieldValue } = require("firebase-admin/firestore");

admin.initializeApp();
const db = admin.firestore();
const { HttpsError } = functions.https;

const ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
const PASS_PERCENT = 70;
const EXAM_MINUTES = 30;
// Holder names that make the exam functions misbehave on purpose, for tests.
const HOLDER_REFUSED_WITHOUT_MESSAGE = "Refus Muet";
const HOLDER_REPLY_WITHOUT_SCORE = "Sans Score";
const QUESTIONS = [
  { id: "q1", prompt: "Quel document présente la situation patrimoniale ?", options: ["Le bilan", "Le compte de résultat", "Les notes annexes"], answer: 0 },
  { id: "q2", prompt: "Une charge diminue-t-elle le résultat ?", options: ["Non", "Oui"], answer: 1 },
  { id: "q3", prompt: "Combien de classes compte le plan de comptes ?", options: ["5", "7", "9"], answer: 2 },
  { id: "q4", prompt: "Le capital social figure :", options: ["à l’actif", "au passif"], answer: 1 },
];

function requireUser(context) {
  if (!context.auth) {
    throw new HttpsError("unauthenticated", "Connexion requise.");
  }
  return context.auth.uid;
}

// The same user always gets the same code.
function referralCodeFor(uid) {
  const digest = crypto.createHash("sha256").update(uid).digest();
  let code = "";
  for (let i = 0; i < 6; i++) code += ALPHABET[digest[i] % ALPHABET.length];
  return code;
}

exports.ensure_account = functions.https.onCall(async (data, context) => {
  const uid = requireUser(context);
  const ref = db.collection("account").doc(uid);
  const code = referralCodeFor(uid);
  await db.runTransaction(async (tx) => {
    const snap = await tx.get(ref);
    if (!snap.exists) {
      tx.set(ref, {
        referral_code: code,
        referral_qualified_count: 0,
        referral_pending_count: 0,
        created_at: FieldValue.serverTimestamp(),
      });
    }
  });
  return { referral_code: code };
});

exports.redeem_referral_code = functions.https.onCall(async (data, context) => {
  const uid = requireUser(context);
  const code = data && typeof data.code === "string" ? data.code : "";
  if (code.trim() === "") {
    throw new HttpsError("invalid-argument", "Code de parrainage invalide.");
  }
  const matches = await db.collection("account").where("referral_code", "==", code).limit(1).get();
  if (matches.empty) {
    throw new HttpsError("not-found", "Ce code de parrainage n’existe pas.");
  }
  const referrer = matches.docs[0];
  if (referrer.id === uid) {
    throw new HttpsError("invalid-argument", "Vous ne pouvez pas utiliser votre propre code.");
  }
  const mine = db.collection("account").doc(uid);
  await db.runTransaction(async (tx) => {
    const snap = await tx.get(mine);
    const referredBy = snap.exists ? snap.get("referred_by") : undefined;
    if (typeof referredBy === "string" && referredBy !== "") {
      throw new HttpsError("failed-precondition", "Un code de parrainage a déjà été utilisé.");
    }
    tx.set(mine, { referral_code: referralCodeFor(uid), referred_by: referrer.id }, { merge: true });
    tx.update(referrer.ref, { referral_pending_count: FieldValue.increment(1) });
  });
  return { ok: true };
});

exports.start_certification_exam = functions.https.onCall(async (data, context) => {
  const uid = requireUser(context);
  const holder = data && typeof data.holder_name === "string" ? data.holder_name.trim() : "";
  if (holder === "") {
    throw new HttpsError("invalid-argument", "Le nom du titulaire est requis.");
  }
  if (holder === HOLDER_REFUSED_WITHOUT_MESSAGE) {
    throw new HttpsError("resource-exhausted", "");
  }
  const expiresAt = new Date(Date.now() + EXAM_MINUTES * 60 * 1000);
  const ref = await db.collection("exam_attempts").add({
    uid,
    holder_name: holder,
    expires_at: expiresAt.toISOString(),
    submitted: false,
  });
  return {
    attempt_id: ref.id,
    questions: QUESTIONS.map(({ id, prompt, options }) => ({ id, prompt, options })),
    expires_at: expiresAt.toISOString(),
  };
});

exports.submit_certification_exam = functions.https.onCall(async (data, context) => {
  const uid = requireUser(context);
  const attemptId = data && typeof data.attempt_id === "string" ? data.attempt_id : "";
  const answers = data && data.answers && typeof data.answers === "object" ? data.answers : null;
  if (attemptId === "" || answers === null || Array.isArray(answers)) {
    throw new HttpsError("invalid-argument", "Réponses invalides.");
  }
  const ref = db.collection("exam_attempts").doc(attemptId);
  return db.runTransaction(async (tx) => {
    const snap = await tx.get(ref);
    if (!snap.exists || snap.get("uid") !== uid) {
      throw new HttpsError("not-found", "Tentative introuvable.");
    }
    if (snap.get("submitted")) {
      throw new HttpsError("failed-precondition", "Cette tentative a déjà été remise.");
    }
    if (Date.parse(snap.get("expires_at")) < Date.now()) {
      throw new HttpsError("deadline-exceeded", "Le temps de l’examen est écoulé.");
    }
    const correct = QUESTIONS.filter((q) => answers[q.id] === q.answer).length;
    const score = (correct * 100) / QUESTIONS.length;
    const passed = score >= PASS_PERCENT;
    const issuedAt = new Date().toISOString();
    tx.update(ref, { submitted: true, score_percent: score });
    if (snap.get("holder_name") === HOLDER_REPLY_WITHOUT_SCORE) {
      return { status: passed ? "reussi" : "echec", certificate: null };
    }
    return {
      status: passed ? "reussi" : "echec",
      score_percent: score,
      certificate: passed
        ? {
            id: `CERT-${attemptId}`,
            holder_name: snap.get("holder_name"),
            curriculum_version: "2025.1",
            score_percent: score,
            issued_at: issuedAt,
            status: "emis",
            uid,
          }
        : null,
    };
  });
});
