#pragma once
// beta's DEPS name alpha, and alpha's name beta.
