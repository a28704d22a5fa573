#pragma once

// A test item keeps nothing: its records are only checked, then dropped.
struct TestItem {};
